/*
 * Keeps timers in one static slot table and advances them from a hook on the current Runtime.
 * Start places an entry in a free slot and hands back a slot and generation; Update adds frame
 * time, fires what is due and marks finished entries done. Ending a timer is thus two steps: the
 * done flag stops it at once, and Compact later frees the slot and raises its generation, which
 * turns old handles stale. Handle methods look their entry up again on each call, so they hold no
 * pointers.
 */
#include "engine/tween/timers.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/app/runtime.hpp"
#include "engine/core/object.hpp"

namespace engine {

namespace {

constexpr double kEps = 1e-5;  // seconds; float frame steps may add up a hair short

// `hasOwner` is kept apart from `owner` because a null reference alone can't tell a timer that
// never had an owner from one whose owner was destroyed.
struct TimerEntry {
    TimerSettings settings;
    Timers::Callback onFire;
    Timers::UpdateCallback onUpdate;
    Ref<Object> owner;
    bool hasOwner = false;
    double elapsed = 0;
    int fired = 0;
    int64_t createdFrame = -1;
    bool paused = false;
    bool done = false;

    // The wait depends on how many firings have happened. With fireAtOnce the firing at creation
    // is number one, so firstDelay moves to the wait after it: interval 2, firstDelay 0.5 and
    // fireAtOnce fire at 0, 0.5 and 2.5 seconds.
    double CurrentWait() const {
        if (fired == 0 && settings.firstDelay >= 0 && !settings.fireAtOnce) return settings.firstDelay;
        if (fired == 1 && settings.fireAtOnce && settings.firstDelay >= 0) return settings.firstDelay;
        return settings.interval;
    }
    bool OwnerGone() const { return hasOwner && !owner; }
};

struct Slot {
    std::unique_ptr<TimerEntry> entry;
    // Starts at 1 so that a default handle, whose generation is 0, doesn't match slot 0.
    uint32_t generation = 1;
};

// Entries are freed only by Compact, which waits while `updating` (a callback
// is running): so a callback runs in place, in an entry that outlives it.
struct TimerStore {
    std::vector<Slot> slots;
    std::vector<uint32_t> active;  // in creation order
    std::vector<uint32_t> freeSlots;
    bool hooked = false;
    int updating = 0;

    // May return an entry that is already done but not yet freed, so callers that care must test
    // `done` themselves.
    TimerEntry* Get(uint32_t slot, uint32_t generation) {
        if (slot >= slots.size() || slots[slot].generation != generation) return nullptr;
        return slots[slot].entry.get();
    }
    void Clear() {
        for (auto& s : slots)
            if (s.entry) {
                s.entry.reset();
                ++s.generation;
            }
        freeSlots.clear();
        // Pushed from high to low because Start takes from the back: slot 0 is reused first.
        for (uint32_t i = static_cast<uint32_t>(slots.size()); i-- > 0;) freeSlots.push_back(i);
        active.clear();
    }
    void Compact() {
        if (updating > 0) return;
        std::erase_if(active, [this](uint32_t i) {
            Slot& s = slots[i];
            if (s.entry && !s.entry->done) return false;
            s.entry.reset();
            ++s.generation;
            freeSlots.push_back(i);
            return true;
        });
    }
};

TimerStore& Store() {
    static TimerStore s;
    return s;
}

// Held through a shared_ptr in the hook's capture, so copying the hook doesn't run the cleanup; it
// runs when the last copy goes. Resetting `hooked` lets a later Runtime be hooked again.
struct RuntimeGuard {
    ~RuntimeGuard() {
        Store().hooked = false;
        Store().Clear();
    }
};

void EnsureHooked() {
    TimerStore& s = Store();
    if (s.hooked || !Runtime::HasCurrent()) return;
    s.hooked = true;
    auto guard = std::make_shared<RuntimeGuard>();
    Runtime::Current().AddHook(HookSlot::Timers, [guard](float dt, float realDt) { Timers::Update(dt, realDt); });
}

// Without a Runtime this gives -1, which turns off the creation-frame skip in Update, so time
// driven by hand counts from the first call.
int64_t CurrentFrame() { return Runtime::HasCurrent() ? Runtime::Current().frameCount() : -1; }

}  // namespace

void Timers::Init() { EnsureHooked(); }

TimerHandle Timers::Start(const TimerSettings& settings, Callback onFire, UpdateCallback onUpdate) {
    EnsureHooked();
    TimerStore& s = Store();
    auto e = std::make_unique<TimerEntry>();
    e->settings = settings;
    if (e->settings.interval < 0) e->settings.interval = 0;
    if (e->settings.count == 0) e->settings.count = 1;
    e->onFire = std::move(onFire);
    e->onUpdate = std::move(onUpdate);
    if (settings.owner) {
        e->owner = settings.owner;
        e->hasOwner = true;
    }
    e->createdFrame = CurrentFrame();
    uint32_t index;
    if (!s.freeSlots.empty()) {
        index = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(s.slots.size());
        s.slots.emplace_back();
    }
    TimerEntry* raw = e.get();
    s.slots[index].entry = std::move(e);
    s.active.push_back(index);
    // Built before the callback runs: a one-shot with fireAtOnce may be freed by the Compact
    // below, and a handle read afterwards would carry the slot's new generation and match the next
    // timer put there.
    TimerHandle handle(index, s.slots[index].generation);
    if (raw->settings.fireAtOnce) {
        ++raw->fired;
        if (raw->settings.count >= 0 && raw->fired >= raw->settings.count) raw->done = true;
        if (raw->onFire) {
            // Holds back Compact, so `raw` stays valid even if the callback cancels this timer;
            // growing `slots` moves the unique_ptr, not the entry.
            ++s.updating;
            raw->onFire();
            --s.updating;
            s.Compact();
        }
    }
    return handle;
}

TimerHandle Timers::After(float seconds, Callback onFire, bool unscaled, Object* owner) {
    TimerSettings st;
    st.interval = seconds;
    st.count = 1;
    st.unscaled = unscaled;
    st.owner = owner;
    return Start(st, std::move(onFire));
}

TimerHandle Timers::Every(float interval, Callback onFire, int count, bool unscaled, Object* owner) {
    TimerSettings st;
    st.interval = interval;
    // A count of 0 passes through and becomes one firing in Start.
    st.count = count < 0 ? -1 : count;
    st.unscaled = unscaled;
    st.owner = owner;
    return Start(st, std::move(onFire));
}

void Timers::Update(float dt, float realDt) {
    TimerStore& s = Store();
    const int64_t frame = CurrentFrame();
    // While this is raised `active` can grow but isn't compacted, so the indexes up to `n` keep
    // their meaning during callbacks.
    ++s.updating;
    const size_t n = s.active.size();  // timers made in callbacks start next frame
    for (size_t i = 0; i < n; ++i) {
        uint32_t index = s.active[i];
        TimerEntry* e = s.slots[index].entry.get();
        if (!e || e->done) continue;
        if (e->OwnerGone()) {
            e->done = true;
            continue;
        }
        if (e->paused || (frame >= 0 && e->createdFrame == frame)) continue;
        e->elapsed += e->settings.unscaled ? realDt : dt;
        if (e->onUpdate) {
            e->onUpdate(static_cast<float>(e->elapsed));
            // The callback may have cancelled this timer or destroyed its owner, so the entry is
            // looked up and tested again before it can fire.
            e = s.slots[index].entry.get();
            if (!e || e->done || e->OwnerGone()) continue;
        }
        bool firedThisFrame = false;
        while (!e->done && e->elapsed + kEps >= e->CurrentWait()) {
            if (firedThisFrame && !e->settings.catchUp) {
                // Drop whole missed intervals, keep the phase.
                double w = e->CurrentWait();
                // With interval 1 and 3.4 s counted, the first pass fires and leaves 2.4; this
                // cuts it to 0.4. With catchUp the loop fires three times instead and also ends at
                // 0.4.
                e->elapsed = w > 0 ? std::fmod(e->elapsed, w) : 0;
                break;
            }
            double wait = e->CurrentWait();
            // The tolerance can let a timer fire slightly early, which would leave a negative
            // remainder without the clamp.
            e->elapsed = std::max(0.0, e->elapsed - wait);
            ++e->fired;
            firedThisFrame = true;
            // Set before the callback, so during its last firing the timer already reports itself
            // inactive.
            if (e->settings.count >= 0 && e->fired >= e->settings.count) e->done = true;
            if (e->onFire) e->onFire();
            e = s.slots[index].entry.get();
            if (!e || e->OwnerGone()) break;
            if (wait <= 0 && !e->done && !e->settings.catchUp) break;  // a zero interval fires once a frame
            // A zero wait takes nothing off `elapsed`, so an endless catch-up timer would never
            // leave this loop.
            if (wait <= 0 && e->settings.catchUp) break;
        }
    }
    --s.updating;
    s.Compact();
}

void Timers::Cancel(TimerHandle& handle) { handle.Cancel(); }

// Called from a timer callback, this just marks the entries; the running Update skips them and
// frees them at its end.
void Timers::CancelAll() {
    TimerStore& s = Store();
    for (uint32_t i : s.active)
        if (auto* e = s.slots[i].entry.get()) e->done = true;
    s.Compact();
}

// Affects the timers that exist now; one started later runs normally.
void Timers::PauseAll() {
    TimerStore& s = Store();
    for (uint32_t i : s.active)
        if (auto* e = s.slots[i].entry.get()) e->paused = true;
}

void Timers::ResumeAll() {
    TimerStore& s = Store();
    for (uint32_t i : s.active)
        if (auto* e = s.slots[i].entry.get()) e->paused = false;
}

// Paused timers count as active; ended ones still waiting to be freed don't.
int Timers::ActiveCount() {
    TimerStore& s = Store();
    int n = 0;
    for (uint32_t i : s.active)
        if (auto* e = s.slots[i].entry.get(); e && !e->done && !e->OwnerGone()) ++n;
    return n;
}

void TimerHandle::Cancel() {
    if (auto* e = Store().Get(slot_, generation_)) {
        e->done = true;
        Store().Compact();
    }
}
void TimerHandle::Pause() {
    if (auto* e = Store().Get(slot_, generation_)) e->paused = true;
}
void TimerHandle::Resume() {
    if (auto* e = Store().Get(slot_, generation_)) e->paused = false;
}
bool TimerHandle::IsActive() const {
    auto* e = Store().Get(slot_, generation_);
    return e && !e->done && !e->OwnerGone();
}
bool TimerHandle::IsPaused() const {
    auto* e = Store().Get(slot_, generation_);
    return e && e->paused;
}
float TimerHandle::Elapsed() const {
    auto* e = Store().Get(slot_, generation_);
    return e ? static_cast<float>(e->elapsed) : 0.0f;
}
float TimerHandle::Remaining() const {
    auto* e = Store().Get(slot_, generation_);
    if (!e || e->done) return 0.0f;
    return static_cast<float>(std::max(0.0, e->CurrentWait() - e->elapsed));
}
float TimerHandle::RatioComplete() const {
    auto* e = Store().Get(slot_, generation_);
    if (!e || e->done) return 1.0f;
    double w = e->CurrentWait();
    // Inside an update callback `elapsed` can already be past the wait, as the firing that
    // subtracts it comes later; 1.2 s of a 1 s wait is reported as 1.
    return w > 0 ? static_cast<float>(std::min(1.0, e->elapsed / w)) : 1.0f;
}
// Falls back to 0 once the entry is freed, however often it fired.
int TimerHandle::FireCount() const {
    auto* e = Store().Get(slot_, generation_);
    return e ? e->fired : 0;
}

}  // namespace engine
