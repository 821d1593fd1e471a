// Component::GetComponent works (and links) where only component.hpp is included.
#include <gtest/gtest.h>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "tests/engine/core/component_only_include.hpp"

namespace {
// Only gives FindMarker a component to start from.
struct Other : engine::Component {};
}  // namespace

TEST(ComponentLookup, GetComponentFromAFileThatIncludesOnlyComponentHpp) {
    engine::Runtime rt;
    auto* go = engine::GameObject::Create("holder");
    auto* other = go->AddComponent<Other>();
    EXPECT_EQ(component_only::FindMarker(*other), nullptr);
    auto* marker = go->AddComponent<component_only::Marker>();
    // The search covers the whole game object, so it finds a Marker beside the component it was
    // called on, even one added later.
    EXPECT_EQ(component_only::FindMarker(*other), marker);
}
