#pragma once
// What every panel opened by UIManager implements: it receives its payload
// (an empty std::any when there is none; see PanelKey for each key's type)
// and starts its opening animation. A panel closes itself with
// UIManager::Hide(its own key).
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
