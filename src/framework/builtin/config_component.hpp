/*
 * Holds settings as text in one map keyed by name, and leaves conversion to the getters, so a
 * badly formed value is noticed at the read and not when it is added.
 */
#pragma once
// The application framework's key-value configuration (text values with typed reads).
#include <map>
#include <string>

#include "src/framework/framework_component.hpp"

class ConfigComponent : public FrameworkComponent {
public:
    // Tells a missing name from a stored value that happens to equal the fallback, which the
    // getters cannot do.
    bool HasConfig(const std::string& name) const { return values_.count(name) != 0; }
    // Adding a name again replaces its earlier value.
    void AddConfig(const std::string& name, std::string value) { values_[name] = std::move(value); }
    void RemoveConfig(const std::string& name) { values_.erase(name); }
    void RemoveAllConfigs() { values_.clear(); }
    bool GetBool(const std::string& name, bool fallback = false) const;
    int GetInt(const std::string& name, int fallback = 0) const;
    float GetFloat(const std::string& name, float fallback = 0) const;
    std::string GetString(const std::string& name, const std::string& fallback = "") const;
    int Count() const { return static_cast<int>(values_.size()); }

private:
    std::map<std::string, std::string> values_;
};
