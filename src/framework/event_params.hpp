#pragma once
// Parameters of an analytics event: text values by name, kept in insertion
// order (setting an existing name replaces its value in place), written as a
// flat JSON object in that order.
#include <string>

#include <nlohmann/json.hpp>

using EventParams = nlohmann::ordered_map<std::string, std::string>;

class EventParamsJson {
public:
    // {"level":"16","residual":"0.5"}; "{}" for no entries.
    static std::string ToText(const EventParams& params);
};
