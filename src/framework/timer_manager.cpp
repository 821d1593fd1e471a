/*
 * Owns the running timers and steps them from a hook in the tween phase. New timers wait in a
 * second list that is merged at the start of the next update, so registering inside a callback
 * never grows the list being walked. The manager object is found through a static reference and
 * made again when that one is gone.
 */
#include "src/framework/timer_manager.hpp"

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "src/framework/timer.hpp"

namespace {
engine::Ref<TimerManager>& Current() {
    static engine::Ref<TimerManager> ref;
    return ref;
}
}  // namespace

TimerManager* TimerManager::Existing() {
    TimerManager* m = Current().Get();
    // A manager already marked for destruction counts as missing, so Get() replaces it.
    return m && !m->IsDestroyRequested() ? m : nullptr;
}

TimerManager* TimerManager::Get() {
    if (TimerManager* m = Existing()) return m;
    auto* go = engine::GameObject::Create(kObjectName);
    engine::GameObject::DontDestroyOnLoad(go);
    auto* m = go->AddComponent<TimerManager>();
    Current() = m;
    return m;
}

void TimerManager::Awake() {
    hook_ = engine::Runtime::Current().AddHook(engine::Phase::Tween, [this](float, float) { UpdateAll(); });
}

void TimerManager::OnDestroy() {
    // Zero means no hook is held.
    if (hook_) engine::Runtime::Current().RemoveHook(hook_);
    hook_ = 0;
}

void TimerManager::UpdateAll() {
    if (!timersToAdd_.empty()) {
        timers_.insert(timers_.end(), timersToAdd_.begin(), timersToAdd_.end());
        timersToAdd_.clear();
    }
    // Callbacks may register (queued for the next update) or cancel timers;
    // the running list itself is only changed here.
    for (size_t i = 0; i < timers_.size(); ++i) {
        // This copy keeps the timer alive while its callback runs, even if the callback calls
        // CancelAll and clears the list; the index loop then ends by itself.
        std::shared_ptr<Timer> t = timers_[i];
        t->Update();
    }
    std::erase_if(timers_, [](const std::shared_ptr<Timer>& t) { return t->isDone(); });
}

void TimerManager::CancelAll() {
    // Marked as cancelled before being dropped, so handles held elsewhere read as done.
    for (auto& t : timers_) t->Cancel();
    for (auto& t : timersToAdd_) t->Cancel();
    timers_.clear();
    timersToAdd_.clear();
}

void TimerManager::PauseAll() {
    for (auto& t : timers_) t->Pause();
    for (auto& t : timersToAdd_) t->Pause();
}

void TimerManager::ResumeAll() {
    for (auto& t : timers_) t->Resume();
    for (auto& t : timersToAdd_) t->Resume();
}
