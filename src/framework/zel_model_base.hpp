#pragma once
// Base of the JSON records exchanged with the native side.
//
// Reading (Create<T>) maps JSON members onto fields by name; a missing member
// keeps the field's default, a member of the wrong kind makes the whole text
// unreadable (null result, with the reason). Numbers into text fields are
// taken as their JSON text, a null leaves the field as it is.
//
// Serialization() writes the record's own fields, keys in field order, in the
// compact form the native side reads (the engine serializer: no m_Id or
// ErrorCode, those belong to answers). Serialization2() is the mapper form:
// the same keys followed by the base fields m_Id and ErrorCode.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

class ZelModelBase {
public:
    int32_t m_Id = 0;
    int32_t ErrorCode = 0;

    virtual ~ZelModelBase() = default;

    // Reads a JSON object's members into typed fields, collecting the first error.
    class Reader {
    public:
        explicit Reader(const nlohmann::json& object) : j_(object) {}
        void Int(const char* name, int32_t& out);
        void Int64(const char* name, int64_t& out);
        void Text(const char* name, std::string& out);
        void Bool(const char* name, bool& out);
        template <typename E>
        void Enum(const char* name, E& out) {
            int32_t v = static_cast<int32_t>(out);
            Int(name, v);
            out = static_cast<E>(v);
        }
        bool ok() const { return error_.empty(); }
        const std::string& error() const { return error_; }

    private:
        void Fail(const char* name, const char* want);
        const nlohmann::json& j_;
        std::string error_;
    };

    // A new T from JSON text; null when the text is not a JSON object or a
    // member has the wrong kind (`error` gets the reason).
    template <typename T>
    static std::unique_ptr<T> Create(std::string_view dataStr, std::string* error = nullptr) {
        auto record = std::make_unique<T>();
        if (!record->ReadFrom(dataStr, error)) return nullptr;
        return record;
    }
    // Fills this record from JSON text; false (the record may be partly filled) on failure.
    bool ReadFrom(std::string_view dataStr, std::string* error = nullptr);
    bool ReadFrom(const nlohmann::json& object, std::string* error = nullptr);

    std::string Serialization() const;
    std::string Serialization2() const;
    nlohmann::ordered_json ToJson() const;

    // Compact JSON text that never throws (invalid UTF-8 is replaced).
    static std::string Dump(const nlohmann::ordered_json& j);

protected:
    // The record's own fields, in declaration order.
    virtual void WriteFields(nlohmann::ordered_json& j) const;
    virtual void ReadFields(Reader& r);
};
