#pragma once
// What every panel opened by UIManager implements: it receives its payload
// (an empty std::any when there is none; see PanelKey for each key's type)
// and starts its opening animation. A panel closes itself with
// UIManager::Hide(its own key).
//
// Order: Show runs at the end of the frame in which UIManager built the
// instance. The instance's Start may already have run by then (an instance
// built during input dispatch or between frames starts in that same frame),
// so work that must follow Show belongs in Show or in the frame after it
// (SurePanel::StartAfterShow), not in Start.
#include <any>

class IPanel {
public:
    virtual ~IPanel() = default;
    virtual void Show(const std::any& obj) = 0;
};

// Payload helper: the value of type T held by `obj`, or null.
template <typename T>
const T* PanelPayload(const std::any& obj) {
    return std::any_cast<T>(&obj);
}
