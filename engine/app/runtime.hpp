#pragma once
// The frame loop and the state every object lives in. One Runtime exists at a
// time (Current()); tests make their own.
//
// One frame, in order (Frame(dt)); hooks run in the fixed slot order of HookSlot:
//   1. clocks       advance game time (scaled, clamped) and real time; frameCount + 1
//   2. begin frame  the runner takes this frame's input (script, window events) into
//                   Input, then the event system dispatches pointer events to the UI
//                   (down, drag, up, clicks)
//   3. start        Start() of behaviours enabled since the last frame
//   4. physics      0..n fixed steps of fixedDeltaTime (1/60 s: one step in every
//                   1/60 s frame): FixedUpdate, then the physics world steps and
//                   dispatches the contacts recorded during the step (handlers may
//                   destroy bodies)
//   5. update       Update() of every enabled, active behaviour
//   6. routines     routine waits that ended (next frame, seconds, until, other routine)
//   7. tweens       tweens, then timers, then other tween-phase hooks, then particles
//                   (emitters have moved), then audio (every sound of the frame started)
//   8. late update  LateUpdate()
//   9. render       the render system draws the frame
//  10. end of frame routines waiting for the end of the frame (deferred bus
//                   deliveries ride on these), then destruction of everything
//                   Destroy()ed this frame, children first, until none is left
//  11. scene load   a scene asked for with LoadScene replaces the active one
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/routine/routine.hpp"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Scene;

enum class Phase { BeginFrame, Physics, Tween, Render };

// The places of hooks inside their phase, in the order they run. Every Runtime
// has all of them from its construction, so the order never depends on which
// subsystem registered first (most register on first use). Hooks of one slot
// run in the order they were added. A hook added by phase alone goes to that
// phase's ...Other slot.
enum class HookSlot {
    RunnerInput,  // BeginFrame: the runner feeds its input and calls Input::BeginFrame
    InputFrame,   // BeginFrame: Input::BeginFrame when no runner did (InputFrameDriver)
    UiEvents,     // BeginFrame: the event system dispatches pointer events
    BeginFrameOther,
    PhysicsWorld,  // Physics: steps the world, dispatches its contacts
    PhysicsOther,
    Tweens,  // Tween: tweens and sequences with their callbacks
    Timers,  // Tween: engine timers
    TweenOther,
    Particles,  // Tween: particle systems
    Audio,      // Tween: audio sources advance
    Render,     // Render: the render system draws
    RenderOther,
    Count
};

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool HasCurrent();
    // Distinct for every Runtime of the process (modules that hook in lazily
    // use it to notice a new one at a reused address).
    uint64_t serial() const { return serial_; }

    // Runs one frame of `realDt` seconds (the headless runner passes 1/60).
    void Frame(double realDt);

    // ----- clocks
    int64_t frameCount() const { return frameCount_; }
    double gameTime() const { return gameTime_; }
    double realTime() const { return realTime_; }
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    // The physics step, 1/60 s by default: with 1/60 s frames every frame runs
    // exactly one step, so a moving body moves on every displayed frame.
    float fixedDeltaTime() const { return static_cast<float>(fixedDeltaTime_); }
    // Seconds, at least 1e-4. Kept in double (1.0 / 60 stays exact); restarts
    // the step phase.
    void SetFixedDeltaTime(double s);
    float maximumDeltaTime = 1.0f / 3.0f;  // a long hitch advances game time by at most this
    bool inFixedStep() const { return inFixedStep_; }
    // Frames per second the window runner paces its loop to when the display
    // gives no vsync (0 or less: unpaced). The headless runner ignores it: it
    // runs 1/60 s frames as fast as it can.
    int targetFrameRate = 60;
    bool multiTouchEnabled = true;

    // ----- hooks: modules plug into the loop without core knowing them.
    // Physics hooks get the fixed step; the others (scaled dt, real dt).
    using Hook = std::function<void(float dt, float realDt)>;
    int AddHook(HookSlot slot, Hook hook);
    int AddHook(Phase phase, Hook hook);  // into the phase's ...Other slot
    void RemoveHook(int token);

    // ----- application events
    void SetPaused(bool paused);  // OnApplicationPause on every behaviour, then the pause handlers
    bool paused() const { return paused_; }
    void SetFocused(bool focused);
    void Quit();  // OnApplicationQuit on every behaviour, then the quit handlers
    bool quitRequested() const { return quitRequested_; }
    int AddPauseHandler(std::function<void(bool)> fn);
    int AddQuitHandler(std::function<void()> fn);

    // ----- scenes
    Scene& activeScene() { return *activeScene_; }
    Scene& persistentScene() { return *persistentScene_; }
    using SceneBuilder = std::function<void(Scene&)>;
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return sceneBuilders_.count(name) != 0; }
    // Replaces the active scene after the current frame (at once when no frame is running).
    void LoadScene(const std::string& name);
    int AddSceneLoadedListener(std::function<void(Scene&)> fn);
    void RemoveSceneLoadedListener(int token);
    bool sceneLoadPending() const { return !pendingScene_.empty(); }

    // While a construction scope is open, Awake/OnEnable of new objects wait for
    // its end, so a template can be built whole before its behaviours wake.
    void BeginConstruction() { ++constructionDepth_; }
    void EndConstruction();

    RoutineScheduler& routines() { return *routines_; }

    template <typename Fn>
    void ForEachBehaviour(Fn&& fn) {
        size_t n = behaviours_.size();
        for (size_t i = 0; i < n; ++i)
            if (Behaviour* b = behaviours_[i]) fn(b);
    }
    size_t behaviourCount() const;

private:
    // Lifecycle plumbing for Object, GameObject, Behaviour and Scene; game code
    // destroys through Object::Destroy, which defers to the end of the frame.
    friend class Object;
    friend class GameObject;
    friend class Behaviour;
    friend class Scene;
    friend struct RuntimeTestAccess;  // tests/engine/runtime_test_access.hpp
    void OnObjectCreated(GameObject* go);
    void OnComponentAdded(Component* c);
    void RefreshActivation(GameObject* root);  // after SetActive / SetEnabled / re-parenting
    void RefreshBehaviour(Behaviour* b, bool objectActive);
    void QueueDestroy(Object* obj);
    void DestroyLater(Object* obj, float seconds);
    // Destroys at once with the lifecycle calls (scene unload, shutdown).
    void DestroyImmediate(GameObject* go);
    void DestroyComponentNow(Component* c);
    void FlushDestroyed();

    // Both return whether a behaviour's destruction ran (false when all had already).
    bool RunLifecycleDestroy(GameObject* go);
    bool RunComponentDestroy(Component* c);
    void RunStarts();
    void RunHooks(Phase phase, float dt, float realDt);
    void DoSceneLoad();
    void Compact();

    struct HookEntry {
        int token;
        std::shared_ptr<const Hook> fn;  // shared: a running hook stays alive if it removes itself
    };
    std::array<std::vector<HookEntry>, static_cast<size_t>(HookSlot::Count)> hooks_;
    int nextToken_ = 1;

    std::unique_ptr<Scene> persistentScene_;
    std::unique_ptr<Scene> activeScene_;
    std::unordered_map<std::string, SceneBuilder> sceneBuilders_;
    std::string pendingScene_;
    std::vector<std::pair<int, std::function<void(Scene&)>>> sceneLoadedListeners_;

    std::vector<Behaviour*> behaviours_;  // registration order; null holes compacted at frame end
    std::unordered_map<const Behaviour*, size_t> behaviourIndex_;
    std::vector<Ref<Behaviour>> startQueue_;
    std::vector<Ref<Object>> destroyQueue_;
    // RefreshActivation's copies of the behaviours it visits, one segment per nesting level.
    std::vector<Behaviour*> activationScratch_;
    struct Delayed {
        Ref<Object> obj;
        double at;
    };
    std::vector<Delayed> delayedDestroys_;
    std::vector<Ref<GameObject>> constructed_;
    int constructionDepth_ = 0;

    std::vector<std::pair<int, std::function<void(bool)>>> pauseHandlers_;
    std::vector<std::pair<int, std::function<void()>>> quitHandlers_;

    std::unique_ptr<RoutineScheduler> routines_;

    int64_t frameCount_ = 0;
    double gameTime_ = 0, realTime_ = 0;
    double fixedDeltaTime_ = 1.0 / 60;
    // Game time not yet stepped, plus half a step: frames that come a little
    // early or late (a window's measured frame time) still run one step each.
    double fixedAccumulator_ = fixedDeltaTime_ / 2;
    float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
    bool inFrame_ = false, inFixedStep_ = false, paused_ = false, quitRequested_ = false;
    bool shuttingDown_ = false;
    uint64_t serial_ = 0;
};

// Read-only clock view in the style the game code expects.
struct Time {
    static float deltaTime() { return Runtime::Current().deltaTime(); }
    static float unscaledDeltaTime() { return Runtime::Current().unscaledDeltaTime(); }
    static float time() { return static_cast<float>(Runtime::Current().gameTime()); }
    static float unscaledTime() { return static_cast<float>(Runtime::Current().realTime()); }
    static float realtimeSinceStartup() { return static_cast<float>(Runtime::Current().realTime()); }
    static int frameCount() { return static_cast<int>(Runtime::Current().frameCount()); }
    static float timeScale() { return Runtime::Current().timeScale(); }
    static void SetTimeScale(float s) { Runtime::Current().SetTimeScale(s); }
    static float fixedDeltaTime() { return Runtime::Current().fixedDeltaTime(); }
};

// Opens a construction scope for the lifetime of the guard.
class ConstructionScope {
public:
    ConstructionScope() { Runtime::Current().BeginConstruction(); }
    ~ConstructionScope() { Runtime::Current().EndConstruction(); }
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;
};

}  // namespace engine
