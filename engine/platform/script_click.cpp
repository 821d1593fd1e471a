/*
 * Serves the "click" script action by finding a UI object by name and pressing, then releasing,
 * the pointer at its centre. Serve keeps its progress in call.state: empty, then Seen with the
 * centre found, then Pressed once that centre has held still, so a click takes at least three
 * calls. FindTarget searches the active scene before the persistent one, and Search accepts an
 * object only if a raycast at its centre leads back to it.
 */
#include "engine/platform/script_click.hpp"

#include <nlohmann/json.hpp>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/script_actions.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/event_handlers.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_renderer.hpp"

namespace engine {

namespace {

// A component that is not a Behaviour has no enabled flag and counts as enabled.
bool EnabledHandler(Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    return !c->IsDestroyRequested() && (!b || b->enabled()) && dynamic_cast<ui::IPointerClickHandler*>(c);
}

bool TakesClicks(GameObject* go) {
    bool handler = false;
    for (auto& c : go->components()) {
        // One enabled Selectable that is not interactable rules the object out whatever else it
        // carries; a disabled one is ignored.
        if (auto* s = dynamic_cast<ui::Selectable*>(c.get()); s && s->enabled() && !s->IsInteractable()) return false;
        handler = handler || EnabledHandler(c.get());
    }
    return handler && ui::CanvasGroup::AllowsInteraction(go);
}

// The first object up from `go` that takes clicks (what a tap there would click).
GameObject* ClickReceiver(GameObject* go) {
    // The raycast may hit a child, such as a label, so the climb starts there. Interactability is
    // not asked here: a greyed-out button still receives the hit, and its parent does not.
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        for (auto& c : t->gameObject()->components())
            if (EnabledHandler(c.get())) return t->gameObject();
    return nullptr;
}

// A suffix must start at a whole path segment: "btn_back" matches "Panel/btn_back" but not
// "Panel/my_btn_back".
bool NameMatches(const std::string& path, const std::string& name) {
    if (path == name) return true;
    return path.size() > name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0 &&
           path[path.size() - name.size() - 1] == '/';
}

bool CentreOf(GameObject* go, Vec2& centre) {
    auto* rect = go->GetComponent<ui::RectTransform>();
    if (!rect) return false;
    Vec2 corners[4];
    rect->GetWorldCorners(corners);
    centre = (corners[0] + corners[2]) * 0.5f;
    // The far edges are outside: on a screen 540 wide, x = 539.5 passes and 540 does not. `centre`
    // is written even when the answer is false.
    return centre.x >= 0 && centre.y >= 0 && centre.x < static_cast<float>(Screen::width()) &&
           centre.y < static_cast<float>(Screen::height());
}

GameObject* Search(GameObject* go, const std::string& path, const std::string& name) {
    // An inactive or dying object hides its whole subtree. One that matches but fails a later test
    // does not, and its children are still tried.
    if (!go->activeSelf() || go->IsDying()) return nullptr;
    if (NameMatches(path, name) && TakesClicks(go)) {
        Vec2 centre;
        if (CentreOf(go, centre) && ClickReceiver(ui::EventSystem::RaycastTop(centre)) == go) return go;
    }
    for (int i = 0; i < go->transform().childCount(); ++i) {
        GameObject* child = go->transform().GetChild(i)->gameObject();
        if (GameObject* found = Search(child, path + "/" + child->name, name)) return found;
    }
    return nullptr;
}

// The target seen at a point in the previous frame; then the press.
struct Seen {
    Vec2 at;
};
struct Pressed {
    Vec2 at;
};
constexpr float kStill = 0.5f;  // pixels: a target that moved less is standing still

ScriptActions::Status Serve(ScriptActions::Call& call) {
    if (const Pressed* p = std::any_cast<Pressed>(&call.state)) {
        // Released where it was pressed, even if the target has moved or gone since.
        Input::PointerUp(p->at);
        return ScriptActions::Status::Done;
    }
    GameObject* target = ScriptClick::FindTarget(call.value.get<std::string>());
    Vec2 at;
    if (!target || !CentreOf(target, at)) {
        // Forgets the last sighting, so a target that comes back must again be seen at rest in two
        // calls running.
        call.state.reset();
        return ScriptActions::Status::Pending;
    }
    // A button still moving (a panel popping in) would leave the pointer
    // before the release; it is tapped once it stands still.
    const Seen* seen = std::any_cast<Seen>(&call.state);
    if (!seen || (seen->at - at).Length() > kStill) {
        call.state = Seen{at};
        return ScriptActions::Status::Pending;
    }
    Input::PointerDown(at);
    call.state = Pressed{at};
    return ScriptActions::Status::Pending;
}

}  // namespace

GameObject* ScriptClick::FindTarget(const std::string& name) {
    if (name.empty() || !Runtime::HasCurrent()) return nullptr;
    ui::UiRenderer::UpdateLayout();
    Runtime& rt = Runtime::Current();
    for (Scene* scene : {&rt.activeScene(), &rt.persistentScene()})
        for (GameObject* root : scene->GetRootGameObjects())
            if (GameObject* found = Search(root, root->name, name)) return found;
    return nullptr;
}

void ScriptClick::Register() {
    // Serve reads the value with get<std::string>(), which throws on any other type, so such a
    // line is refused when the script is read.
    ScriptActions::Register("click", {[](const nlohmann::json& value) -> std::string {
                                          return value.is_string() && !value.get<std::string>().empty()
                                                     ? ""
                                                     : "\"click\" must name a UI object";
                                      },
                                      Serve});
}

}  // namespace engine
