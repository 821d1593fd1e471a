/*
 * Builds an ordered_json object, since plain nlohmann::json would sort the keys, and dumps it.
 */
#include "src/framework/event_params.hpp"

#include "src/framework/zel_model_base.hpp"

std::string EventParamsJson::ToText(const EventParams& params) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& [k, v] : params) j[k] = v;
    return ZelModelBase::Dump(j);
}
