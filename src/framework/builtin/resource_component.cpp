/*
 * Passes asset requests straight to engine::Resources and keeps no state of its own, so the static
 * route and the component route end in the same engine loader.
 */
#include "src/framework/builtin/resource_component.hpp"

#include "engine/resources/resources.hpp"
#include "src/framework/game_entry_base.hpp"

bool ResourceComponent::HasAsset(std::string_view assetName, std::initializer_list<std::string_view> extensions) const {
    // Templates are checked first and ignore `extensions`, which narrow only the file search.
    return engine::Resources::HasPrefab(assetName) || engine::Resources::FindFile(assetName, extensions).has_value();
}

std::optional<std::string> ResourceComponent::LoadText(std::string_view assetName,
                                                       std::initializer_list<std::string_view> extensions) const {
    return engine::Resources::LoadText(assetName, extensions);
}

engine::GameObject* ResourceComponent::Instantiate(std::string_view assetName, engine::Transform* parent) const {
    return engine::Resources::Instantiate(assetName, parent);
}

std::optional<std::string> ResourceComponent::Text(std::string_view assetName,
                                                   std::initializer_list<std::string_view> extensions) {
    // Tested on each call, so callers move to the component as soon as it is published.
    if (GameEntryBase::Resource) return GameEntryBase::Resource->LoadText(assetName, extensions);
    return engine::Resources::LoadText(assetName, extensions);
}
