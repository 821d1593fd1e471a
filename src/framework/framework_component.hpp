#pragma once
// Components of the application framework register themselves here when they
// wake, so the entry can look each one up by type (and an unregistered one
// leaves its slot empty). They live on the persistent entry object.
#include <vector>

#include "engine/core/component.hpp"

class FrameworkComponent : public engine::Behaviour {
public:
    // Subclasses that override Awake/OnDestroy must call these.
    void Awake() override;
    void OnDestroy() override;
};

class FrameworkComponents {
public:
    template <typename T>
    static T* Get() {
        for (FrameworkComponent* c : List())
            if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    static void Register(FrameworkComponent* c);
    static void Unregister(FrameworkComponent* c);
    static std::vector<FrameworkComponent*>& List();
};
