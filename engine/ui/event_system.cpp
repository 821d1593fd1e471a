/*
 * Delivers the frame's pointer events to handler components on UI objects. Process steps through
 * the events with a cursor kept between calls and passes each one to OnDown, OnMove or OnUp.
 * OnDown walks up from the raycast hit to pick the press, click and drag targets and stores them
 * in data_. Later moves and the release work from those stored targets, and held_ marks the time
 * between press and release.
 */
#include "engine/ui/event_system.hpp"

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/event_handlers.hpp"

namespace engine::ui {

namespace {
Ref<EventSystem>& Current() {
    static Ref<EventSystem> r;
    return r;
}

template <typename H>
std::vector<H*> HandlersOn(GameObject* go) {
    std::vector<H*> out;
    // An inactive or dying object yields no handlers, so HandlerObject passes over it and tries
    // its parent.
    if (!go || go->IsDying() || !go->activeInHierarchy()) return out;
    for (auto& c : go->components()) {
        if (c->IsDestroyRequested()) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->enabled()) continue;
        if (auto* h = dynamic_cast<H*>(c.get())) out.push_back(h);
    }
    return out;
}

// The first object from go up whose components take H.
template <typename H>
GameObject* HandlerObject(GameObject* go) {
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        if (!HandlersOn<H>(t->gameObject()).empty()) return t->gameObject();
    return nullptr;
}

template <typename H, typename Fn>
bool Execute(GameObject* go, Fn fn) {
    auto hs = HandlersOn<H>(go);
    for (H* h : hs) fn(h);  // components are owned by go; a handler may destroy only at frame end
    // Also false for a null object, as its handler list is empty, so callers may pass an unset
    // target.
    return !hs.empty();
}
}  // namespace

EventSystem* EventSystem::current() { return Current().Get(); }

EventSystem* EventSystem::Ensure() {
    if (EventSystem* es = Current().Get()) return es;
    GameObject* go = GameObject::Create("EventSystem");
    GameObject::DontDestroyOnLoad(go);
    auto* es = go->AddComponent<EventSystem>();
    Current() = es;
    return es;
}

void EventSystem::OnEnable() {
    if (!Current()) Current() = this;
    Input::InstallFrameHook();  // before ours, so the frame's events are in place
    if (hookToken_ == 0)
        hookToken_ = Runtime::Current().AddHook(HookSlot::UiEvents, [r = Ref<EventSystem>(this)](float, float) {
            if (EventSystem* es = r.Get()) es->Process();
        });
}

void EventSystem::OnDisable() {
    if (hookToken_ != 0 && Runtime::HasCurrent()) Runtime::Current().RemoveHook(hookToken_);
    hookToken_ = 0;
    held_ = false;
    data_ = {};
}

void EventSystem::Process() {
    const auto& events = Input::FrameEvents();
    // A new serial means a new event list, so the cursor restarts. With the same serial it carries
    // on: if the hook handled 3 events and Update then finds 5, only the last two are delivered.
    if (Input::frameSerial() != inputSerial_) {
        inputSerial_ = Input::frameSerial();
        handled_ = 0;
    }
    if (handled_ >= events.size()) return;
    UiRenderer::UpdateLayout();
    // Index loop: handlers may feed input (scripted tests), which only adds to pending.
    for (; handled_ < events.size(); ++handled_) {
        const PointerEvent e = events[handled_];
        switch (e.phase) {
            case PointerPhase::Down: OnDown(e.position); break;
            case PointerPhase::Move: OnMove(e.position); break;
            case PointerPhase::Up: OnUp(e.position); break;
        }
    }
}

void EventSystem::OnDown(Vec2 p) {
    GameObject* over = RaycastTop(p);
    // Resets the whole record, so dragging, clickCount and a useDragThreshold changed during the
    // last press do not leak into this one.
    data_ = {};
    held_ = true;
    data_.position = data_.pressPosition = p;
    data_.eligibleForClick = true;
    data_.pointerEnter = over;
    data_.pointerCurrentRaycast = over;
    data_.pointerPressRaycast = over;

    GameObject* press = nullptr;
    for (Transform* t = over ? &over->transform() : nullptr; t && !press; t = t->parent())
        if (Execute<IPointerDownHandler>(t->gameObject(), [&](IPointerDownHandler* h) { h->OnPointerDown(data_); }))
            press = t->gameObject();
    // Without a pointer-down handler the click object still becomes the press target, so OnUp can
    // send it pointer up.
    if (!press) press = HandlerObject<IPointerClickHandler>(over);
    data_.pointerPress = press;
    data_.pointerClick = HandlerObject<IPointerClickHandler>(over);
    GameObject* drag = HandlerObject<IDragHandler>(over);
    data_.pointerDrag = drag;
    // Runs last so that these handlers see all targets filled in, and can change useDragThreshold
    // before the first move tests it.
    if (drag)
        Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler* h) { h->OnInitializePotentialDrag(data_); });
}

void EventSystem::OnMove(Vec2 p) {
    data_.delta = p - data_.position;
    data_.position = p;
    if (!held_) return;
    data_.pointerCurrentRaycast = RaycastTop(p);
    GameObject* drag = data_.pointerDrag.Get();
    if (!drag) return;
    // Measured from the press point, not the last position. With a threshold of 10 and a press at
    // (100,100), a move to (106,108) is exactly 10 away and begins the drag, while (106,107) is
    // about 9.2 away and does not.
    if (!data_.dragging && (!data_.useDragThreshold || (p - data_.pressPosition).Length() >= dragThreshold)) {
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler* h) { h->OnBeginDrag(data_); });
        data_.dragging = true;
        // Clearing pointerPress keeps OnUp from sending a second pointer up. When one object is
        // both press and drag target, the press survives and a release over it can still click.
        if (data_.pointerPress.Get() != drag) {
            Execute<IPointerUpHandler>(data_.pointerPress.Get(), [&](IPointerUpHandler* h) { h->OnPointerUp(data_); });
            data_.eligibleForClick = false;
            data_.pointerPress = nullptr;
        }
    }
    // The move that begins a drag also delivers its first OnDrag.
    if (data_.dragging) Execute<IDragHandler>(data_.pointerDrag.Get(), [&](IDragHandler* h) { h->OnDrag(data_); });
}

void EventSystem::OnUp(Vec2 p) {
    if (!held_) return;
    data_.delta = p - data_.position;
    data_.position = p;
    GameObject* over = RaycastTop(p);
    data_.pointerCurrentRaycast = over;
    Execute<IPointerUpHandler>(data_.pointerPress.Get(), [&](IPointerUpHandler* h) { h->OnPointerUp(data_); });
    // Looked up again under the release point, so pressing one child of a button and releasing on
    // another still resolves to the same click object.
    GameObject* click = HandlerObject<IPointerClickHandler>(over);
    if (click && click == data_.pointerClick.Get() && data_.eligibleForClick) {
        data_.clickCount = 1;
        Execute<IPointerClickHandler>(click, [&](IPointerClickHandler* h) { h->OnPointerClick(data_); });
    }
    if (data_.dragging && data_.pointerDrag)
        Execute<IEndDragHandler>(data_.pointerDrag.Get(), [&](IEndDragHandler* h) { h->OnEndDrag(data_); });
    data_.dragging = false;
    data_.pointerPress = nullptr;
    data_.pointerDrag = nullptr;
    data_.eligibleForClick = false;
    held_ = false;
}

bool EventSystem::IsPointerOverGameObject() const { return IsPointerOverUI(Input::mousePosition()); }

bool EventSystem::IsPointerOverUI(Vec2 screenPoint) { return RaycastTop(screenPoint) != nullptr; }

GameObject* EventSystem::RaycastTop(Vec2 screenPoint) {
    auto hits = UiRenderer::RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

}  // namespace engine::ui
