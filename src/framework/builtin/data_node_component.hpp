#pragma once
// Named values in a tree addressed by dotted paths ("play.needOffLine").
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "src/framework/framework_component.hpp"

class DataNodeComponent : public FrameworkComponent {
public:
    void SetData(std::string_view path, nlohmann::json value);
    // The value at the path, or null json when there is none.
    nlohmann::json GetData(std::string_view path) const;
    bool HasData(std::string_view path) const { return !GetData(path).is_null(); }
    bool GetBool(std::string_view path, bool fallback = false) const;
    void RemoveData(std::string_view path);
    void Clear() { root_ = nlohmann::json::object(); }

private:
    nlohmann::json root_ = nlohmann::json::object();  // children under "c", value under "v"
};
