/*
 * Keeps non-owning pointers to live components in one list, in the order they registered. Awake
 * adds a component, OnDestroy removes it, and a repeated Register changes nothing.
 */
#include "src/framework/framework_component.hpp"

#include <algorithm>

void FrameworkComponent::Awake() { FrameworkComponents::Register(this); }
void FrameworkComponent::OnDestroy() { FrameworkComponents::Unregister(this); }

std::vector<FrameworkComponent*>& FrameworkComponents::List() {
    static std::vector<FrameworkComponent*> list;
    return list;
}
void FrameworkComponents::Register(FrameworkComponent* c) {
    auto& l = List();
    if (std::find(l.begin(), l.end(), c) == l.end()) l.push_back(c);
}
void FrameworkComponents::Unregister(FrameworkComponent* c) { std::erase(List(), c); }
