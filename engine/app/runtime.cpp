#include "engine/app/runtime.hpp"

#include <algorithm>
#include <cassert>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/trace.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime() {
    assert(!g_current && "one Runtime at a time");
    g_current = this;
    static uint64_t s_serial = 0;
    serial_ = ++s_serial;
    routines_ = std::make_unique<RoutineScheduler>();
    persistentScene_ = std::make_unique<Scene>("DontDestroyOnLoad");
    activeScene_ = std::make_unique<Scene>("Untitled");
}

Runtime::~Runtime() {
    shuttingDown_ = true;
    routines_->StopAll();
    activeScene_->Clear();
    persistentScene_->Clear();
    FlushDestroyed();
    routines_->StopAll();
    for (auto& slot : hooks_) slot.clear();
    activeScene_.reset();
    persistentScene_.reset();
    routines_.reset();
    g_current = nullptr;
}

Runtime& Runtime::Current() {
    assert(g_current && "no Runtime");
    return *g_current;
}
bool Runtime::HasCurrent() { return g_current != nullptr; }

// ----- the frame ---------------------------------------------------------

void Runtime::Frame(double realDt) {
    inFrame_ = true;
    // clocks: game time is scaled and clamped so one long hitch cannot run the world away
    ++frameCount_;
    unscaledDeltaTime_ = static_cast<float>(realDt);
    realTime_ += realDt;
    double scaled = std::min(realDt, static_cast<double>(maximumDeltaTime)) * timeScale_;
    deltaTime_ = static_cast<float>(scaled);
    gameTime_ += scaled;

    // begin frame: the frame's input is taken, then UI pointer events (clicks) are dispatched
    RunHooks(Phase::BeginFrame, deltaTime_, unscaledDeltaTime_);

    // start: before the first physics step or update a behaviour takes part in
    RunStarts();

    // physics: fixed steps; hooks dispatch their contacts after each step
    fixedAccumulator_ += scaled;
    const double step = fixedDeltaTime_;
    while (fixedAccumulator_ + 1e-9 >= step) {
        fixedAccumulator_ -= step;
        inFixedStep_ = true;
        ForEachBehaviour([](Behaviour* b) {
            if (b->started_ && b->enabledCalled_) b->FixedUpdate();
        });
        RunHooks(Phase::Physics, fixedDeltaTime(), fixedDeltaTime());
        inFixedStep_ = false;
    }

    // update: behaviours started before this frame's update
    RunStarts();
    ForEachBehaviour([](Behaviour* b) {
        if (b->started_ && b->enabledCalled_) b->Update();
    });

    // routines: waits that have ended
    routines_->ResumeUpdatePhase(frameCount_, gameTime_, realTime_);

    // tweens, timers, particles, audio
    RunHooks(Phase::Tween, deltaTime_, unscaledDeltaTime_);

    // late update
    ForEachBehaviour([](Behaviour* b) {
        if (b->started_ && b->enabledCalled_) b->LateUpdate();
    });

    // render
    RunHooks(Phase::Render, deltaTime_, unscaledDeltaTime_);

    // end of frame: end-of-frame waits, then delayed and requested destruction
    routines_->ResumeEndOfFramePhase();
    for (auto& d : delayedDestroys_)
        if (gameTime_ + 1e-6 >= d.at) Object::Destroy(d.obj.Get());
    std::erase_if(delayedDestroys_, [this](const Delayed& d) { return !d.obj || gameTime_ + 1e-6 >= d.at; });
    FlushDestroyed();
    Compact();
    inFrame_ = false;

    // scene load: after the frame, so nothing of the old scene runs half a frame
    if (!pendingScene_.empty()) DoSceneLoad();
}

void Runtime::RunStarts() {
    // Start() may enable further behaviours; they start in this pass as well.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Behaviour* b = startQueue_[i].Get();
        if (!b || b->started_ || !b->enabledCalled_) continue;
        b->started_ = true;
        b->Start();
    }
    std::erase_if(startQueue_, [](const Ref<Behaviour>& r) {
        Behaviour* b = r.Get();
        return !b || b->started_;
    });
}

namespace {
constexpr Phase PhaseOf(HookSlot slot) {
    switch (slot) {
        case HookSlot::RunnerInput:
        case HookSlot::InputFrame:
        case HookSlot::UiEvents:
        case HookSlot::BeginFrameOther: return Phase::BeginFrame;
        case HookSlot::PhysicsWorld:
        case HookSlot::PhysicsOther: return Phase::Physics;
        case HookSlot::Tweens:
        case HookSlot::Timers:
        case HookSlot::TweenOther:
        case HookSlot::Particles:
        case HookSlot::Audio: return Phase::Tween;
        default: return Phase::Render;
    }
}
constexpr HookSlot OtherSlotOf(Phase phase) {
    switch (phase) {
        case Phase::BeginFrame: return HookSlot::BeginFrameOther;
        case Phase::Physics: return HookSlot::PhysicsOther;
        case Phase::Tween: return HookSlot::TweenOther;
        default: return HookSlot::RenderOther;
    }
}
}  // namespace

void Runtime::RunHooks(Phase phase, float dt, float realDt) {
    for (size_t s = 0; s < hooks_.size(); ++s) {
        if (PhaseOf(static_cast<HookSlot>(s)) != phase) continue;
        std::vector<HookEntry>& slot = hooks_[s];
        // Index loop: a hook may register another one. Tokens ascend along a
        // slot, so after a hook removed itself or an earlier one, the loop goes
        // on at the first hook registered after it.
        for (size_t i = 0; i < slot.size(); ++i) {
            const int token = slot[i].token;
            std::shared_ptr<const Hook> fn = slot[i].fn;  // the hook may remove itself
            (*fn)(dt, realDt);
            if (i >= slot.size() || slot[i].token != token) {
                auto next =
                    std::find_if(slot.begin(), slot.end(), [token](const HookEntry& h) { return h.token > token; });
                i = static_cast<size_t>(next - slot.begin()) - 1;  // wraps to -1 at 0; ++i brings it back
            }
        }
    }
}

int Runtime::AddHook(HookSlot slot, Hook hook) {
    int t = nextToken_++;
    hooks_[static_cast<size_t>(slot)].push_back({t, std::make_shared<const Hook>(std::move(hook))});
    return t;
}

int Runtime::AddHook(Phase phase, Hook hook) { return AddHook(OtherSlotOf(phase), std::move(hook)); }

void Runtime::RemoveHook(int token) {
    for (auto& slot : hooks_)
        if (std::erase_if(slot, [token](const HookEntry& h) { return h.token == token; })) return;
}

void Runtime::SetFixedDeltaTime(double s) {
    fixedDeltaTime_ = s > 1e-4 ? s : 1e-4;
    fixedAccumulator_ = fixedDeltaTime_ / 2;
}

// ----- application events --------------------------------------------------

void Runtime::SetPaused(bool paused) {
    paused_ = paused;
    ForEachBehaviour([paused](Behaviour* b) {
        if (b->awoken_) b->OnApplicationPause(paused);
    });
    auto handlers = pauseHandlers_;
    for (auto& [t, fn] : handlers) fn(paused);
}

void Runtime::SetFocused(bool focused) {
    ForEachBehaviour([focused](Behaviour* b) {
        if (b->awoken_) b->OnApplicationFocus(focused);
    });
}

void Runtime::Quit() {
    if (quitRequested_) return;
    quitRequested_ = true;
    ForEachBehaviour([](Behaviour* b) {
        if (b->awoken_) b->OnApplicationQuit();
    });
    auto handlers = quitHandlers_;
    for (auto& [t, fn] : handlers) fn();
}

int Runtime::AddPauseHandler(std::function<void(bool)> fn) {
    int t = nextToken_++;
    pauseHandlers_.emplace_back(t, std::move(fn));
    return t;
}

int Runtime::AddQuitHandler(std::function<void()> fn) {
    int t = nextToken_++;
    quitHandlers_.emplace_back(t, std::move(fn));
    return t;
}

// ----- scenes ------------------------------------------------------------------

void Runtime::RegisterScene(const std::string& name, SceneBuilder builder) {
    sceneBuilders_[name] = std::move(builder);
}

void Runtime::LoadScene(const std::string& name) {
    if (!sceneBuilders_.count(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return;
    }
    pendingScene_ = name;
    if (!inFrame_) DoSceneLoad();
}

void Runtime::DoSceneLoad() {
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    activeScene_->Clear();
    FlushDestroyed();
    Compact();
    activeScene_ = std::make_unique<Scene>(name);
    {
        ConstructionScope scope;
        sceneBuilders_[name](*activeScene_);
    }
    Trace::Write("scene_loaded", {{"scene", name}});
    auto listeners = sceneLoadedListeners_;
    for (auto& [t, fn] : listeners) fn(*activeScene_);
}

int Runtime::AddSceneLoadedListener(std::function<void(Scene&)> fn) {
    int t = nextToken_++;
    sceneLoadedListeners_.emplace_back(t, std::move(fn));
    return t;
}

void Runtime::RemoveSceneLoadedListener(int token) {
    std::erase_if(sceneLoadedListeners_, [token](auto& p) { return p.first == token; });
}

// ----- lifecycle ---------------------------------------------------------------

void Runtime::OnObjectCreated(GameObject* go) {
    if (constructionDepth_ > 0) constructed_.push_back(go);
}

void Runtime::OnComponentAdded(Component* c) {
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        behaviourIndex_[b] = behaviours_.size();
        behaviours_.push_back(b);
        if (constructionDepth_ > 0) {
            constructed_.push_back(c->gameObject());
            return;
        }
        RefreshBehaviour(b, c->gameObject()->activeInHierarchy());
    }
}

void Runtime::EndConstruction() {
    if (--constructionDepth_ > 0) return;
    auto built = std::move(constructed_);
    constructed_.clear();
    for (auto& r : built) {
        GameObject* go = r.Get();
        if (!go) continue;
        bool active = go->activeInHierarchy();
        for (size_t i = 0; i < go->components().size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(go->components()[i].get())) RefreshBehaviour(b, active);
    }
}

void Runtime::RefreshBehaviour(Behaviour* b, bool objectActive) {
    if (b->destroyed_) return;
    if (objectActive && !b->awoken_) {
        b->awoken_ = true;
        b->Awake();
        if (b->destroyed_) return;
        objectActive = b->gameObject()->activeInHierarchy();  // Awake may deactivate
    }
    bool want = objectActive && b->enabled() && b->awoken_;
    if (want && !b->enabledCalled_) {
        b->enabledCalled_ = true;
        b->OnEnable();
        if (!b->started_) startQueue_.push_back(b);
    } else if (!want && b->enabledCalled_) {
        b->enabledCalled_ = false;
        b->OnDisable();
    }
    if (!objectActive) routines_->StopOwnedBy(b);
}

void Runtime::RefreshActivation(GameObject* root) {
    if (constructionDepth_ > 0) return;
    bool active = root->activeInHierarchy();
    // Copy: lifecycle calls may add components. The copy is a segment of a
    // scratch list kept between calls; calls nested in lifecycle calls add
    // their segments after it and remove them before returning.
    const size_t begin = activationScratch_.size();
    for (auto& c : root->components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) activationScratch_.push_back(b);
    const size_t end = activationScratch_.size();
    for (size_t i = begin; i < end; ++i) RefreshBehaviour(activationScratch_[i], active);
    activationScratch_.resize(begin);
    for (int i = 0; i < root->transform().childCount(); ++i)
        RefreshActivation(root->transform().GetChild(i)->gameObject());
}

void Runtime::QueueDestroy(Object* obj) { destroyQueue_.push_back(obj); }

void Runtime::DestroyLater(Object* obj, float seconds) { delayedDestroys_.push_back({obj, gameTime_ + seconds}); }

bool Runtime::RunComponentDestroy(Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b || b->destroyed_) return false;
    if (b->enabledCalled_) {
        b->enabledCalled_ = false;
        b->OnDisable();
    }
    routines_->StopOwnedBy(b);
    b->destroyed_ = true;
    if (b->awoken_) b->OnDestroy();
    routines_->StopOwnedBy(b);  // OnDestroy may have started one
    auto it = behaviourIndex_.find(b);
    if (it != behaviourIndex_.end()) {
        behaviours_[it->second] = nullptr;
        behaviourIndex_.erase(it);
    }
    return true;
}

bool Runtime::RunLifecycleDestroy(GameObject* go) {
    // Children first, then this object's components in order.
    bool ran = false;
    for (int i = go->transform().childCount() - 1; i >= 0; --i)
        ran |= RunLifecycleDestroy(go->transform().GetChild(i)->gameObject());
    for (size_t i = 0; i < go->components().size(); ++i) ran |= RunComponentDestroy(go->components()[i].get());
    return ran;
}

void Runtime::DestroyImmediate(GameObject* go) {
    // OnDestroy may add children or components to the dying tree; they go with
    // it, so pass again until a pass finds nothing left to tear down.
    while (RunLifecycleDestroy(go)) {}
    auto owned = go->DetachFromOwner();
    owned.reset();
}

void Runtime::DestroyComponentNow(Component* c) {
    RunComponentDestroy(c);
    GameObject* go = c->gameObject();
    auto& comps = go->mutableComponents();
    std::erase_if(comps, [c](auto& p) { return p.get() == c; });
}

void Runtime::FlushDestroyed() {
    // OnDestroy may destroy more objects; keep going until the queue is empty.
    while (!destroyQueue_.empty()) {
        auto batch = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& r : batch) {
            Object* obj = r.Get();
            if (!obj) continue;  // went with a destroyed parent
            if (auto* go = dynamic_cast<GameObject*>(obj)) DestroyImmediate(go);
            else if (auto* c = dynamic_cast<Component*>(obj)) DestroyComponentNow(c);
        }
    }
}

void Runtime::Compact() {
    if (behaviours_.size() == behaviourIndex_.size()) return;
    std::erase(behaviours_, nullptr);
    for (size_t i = 0; i < behaviours_.size(); ++i) behaviourIndex_[behaviours_[i]] = i;
}

size_t Runtime::behaviourCount() const { return behaviourIndex_.size(); }

}  // namespace engine
