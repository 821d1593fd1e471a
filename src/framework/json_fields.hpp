#pragma once
// Reads named members of a JSON object into typed fields, accepting the name
// with or without the "m" prefix of the serialised form. A member of the
// wrong kind is an error; a missing one leaves the field as it is.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

class JsonFields {
public:
    explicit JsonFields(const nlohmann::json& object) : j_(object) {}
    void Text(const char* name, std::string& out);
    void Int(const char* name, int32_t& out);
    void Bool(const char* name, bool& out);
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

private:
    const nlohmann::json* Find(const char* name) const;
    void Fail(const char* name, const char* want);
    const nlohmann::json& j_;
    std::string error_;
};
