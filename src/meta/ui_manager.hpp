#pragma once
// Opens and closes the pop-up panels by PanelKey.
//
// Show(key, obj): when the key is registered (the panel is open) nothing
// happens and the payload is dropped. Otherwise the routine IenumShow
// instantiates the template "panel/" + key name under the scene object named
// "Canvas" (local placement), waits to the end of the frame, hands the
// payload to the instance's IPanel and registers the instance under the key.
// Registration therefore lags the request by one frame end: two requests in
// one frame build two instances and only the later is registered, and a Hide
// in that window finds nothing to close.
//
// Hide(key): destroys the registered instance and forgets it; nothing when
// the key is not registered. Every completed scene load empties the registry
// (the old scene's panels are gone with it), and an entry whose object has
// been destroyed by other means counts as not registered.
//
// A missing template or a scene without "Canvas" leaves the panel unopened,
// silently. The manager lives on a persistent object (Create); `self` is the
// most recently woken one. Panel opens and closes are traced as
// {"kind":"panel","op":"show"|"hide","panel":<name>}. Main thread only.
#include <any>
#include <map>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/routine/routine.hpp"
#include "src/meta/panel_key.hpp"

namespace engine {
class GameObject;
}
class IPanel;

class UIManager : public engine::Behaviour {
public:
    static UIManager* self;
    static constexpr const char* root_path = "panel/";

    std::map<PanelKey, engine::Ref<engine::GameObject>> dic;

    static void Show(PanelKey panel, std::any obj = {});
    static void Hide(PanelKey panel);
    engine::Routine IenumShow(PanelKey panel, std::any obj);

    // The registered, live instance of a panel, or null.
    static engine::GameObject* Get(PanelKey panel);
    static bool IsOpen(PanelKey panel) { return Get(panel) != nullptr; }
    // The IPanel component of an object, or null.
    static IPanel* FindPanel(engine::GameObject* go);
    // "panel/SurePanel".
    static std::string TemplatePath(PanelKey panel);

    // A persistent object carrying the manager.
    static UIManager* Create();

    void Awake() override;
    void OnDestroy() override;

private:
    int sceneToken_ = 0;
};
