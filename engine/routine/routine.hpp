#pragma once
// Resumable routines on C++20 coroutines.
//
//   Routine Blink(GameObject* go) {
//       for (int i = 0; i < 3; ++i) {
//           go->SetActive(false);
//           co_await WaitForSeconds{0.5f};
//           go->SetActive(true);
//           co_await NextFrame{};
//       }
//       co_await Fade(go);            // nested: resumes this routine when Fade ends
//   }
//   behaviour->StartCoroutine(Blink(go));
//
// A Routine is a shared handle to a coroutine frame that has not run yet. It
// runs when started (on a behaviour or on the global runner) or when awaited
// by another routine, and at most once. Awaiting a routine that already runs
// elsewhere waits until it ends or is stopped (by handle, or with its owner). Waits are resumed by the frame loop:
// NextFrame, WaitForSeconds, WaitForSecondsRealtime, WaitUntil and waits on
// other routines in the routine phase (after Update), EndOfFrame in the end of
// frame phase. An exception thrown inside a routine ends it (and the routines
// awaiting it, up to the started one) and is logged as an error.
//
// Lambdas used as coroutines must not capture: the lambda object dies before
// the frame resumes. Pass state as parameters (they are copied into the frame).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Behaviour;
struct RoutineTask;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;           // the started routine this frame runs under
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if any
        bool continuationSuspended = false;    // it really suspended (not resumed inline)
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : frame_(std::make_shared<Frame>(h)) {}

    bool valid() const { return frame_ && frame_->handle; }
    bool started() const { return frame_ && frame_->started; }
    bool done() const { return valid() && frame_->handle.done(); }

    struct Frame {
        explicit Frame(Handle h) : handle(h) {}
        Frame(const Frame&) = delete;
        Frame& operator=(const Frame&) = delete;
        ~Frame() {
            if (handle) handle.destroy();
        }
        // True once the routine can no longer resume: it ran to its end, or
        // the started routine it runs under finished or was stopped.
        bool Ended() const noexcept;
        Handle handle;
        bool started = false;
        std::weak_ptr<RoutineTask> task;  // the started routine it runs under, once started
    };
    struct NestedAwaiter {
        std::shared_ptr<Frame> frame;
        bool await_ready() const noexcept { return !frame || frame->Ended(); }
        bool await_suspend(Handle parent);
        void await_resume();
    };
    NestedAwaiter operator co_await() const { return NestedAwaiter{frame_}; }

    const std::shared_ptr<Frame>& frame() const { return frame_; }

private:
    std::shared_ptr<Frame> frame_;
};

// Handle of a started routine; empty when the start did nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineTask> t) : task_(std::move(t)) {}
    // True while the routine has neither finished nor been stopped.
    bool IsRunning() const;
    const std::weak_ptr<RoutineTask>& task() const { return task_; }

private:
    std::weak_ptr<RoutineTask> task_;
};

enum class WaitKind { None, NextFrame, Seconds, RealSeconds, EndOfFrame, Until, Other };

// Scheduler entry of one started routine.
struct RoutineTask : std::enable_shared_from_this<RoutineTask> {
    Routine root;
    Behaviour* owner = nullptr;    // null on the global runner
    std::coroutine_handle<> leaf;  // innermost suspended frame, resumed when the wait ends
    WaitKind wait = WaitKind::None;
    double until = 0;       // Seconds / RealSeconds: clock value to reach
    int64_t waitFrame = 0;  // frame in which the wait began
    std::function<bool()> predicate;
    std::shared_ptr<RoutineTask> other;  // Other: wait for that started routine
    bool stopped = false;
    bool finished = false;
    bool running = false;
    size_t ownerIndex = 0;  // place in the scheduler's list of its owner's tasks
};

// ----- waits ---------------------------------------------------------------
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
// Resumes in the next frame's routine phase.
struct NextFrame : WaitBase {
    void await_suspend(Routine::Handle h) const;
};
// Seconds of scaled game time (0 or less: the next frame).
struct WaitForSeconds : WaitBase {
    float seconds = 0;
    explicit WaitForSeconds(float s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const;
};
// Seconds of real time, unaffected by the time scale and by pauses of the game clock.
struct WaitForSecondsRealtime : WaitBase {
    float seconds = 0;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const;
};
// Resumes at the end of the current frame, after rendering.
struct EndOfFrame : WaitBase {
    void await_suspend(Routine::Handle h) const;
};
// Resumes in the first routine phase in which the predicate holds (checked from the next frame on).
struct WaitUntil : WaitBase {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    void await_suspend(Routine::Handle h) const;
};
// Resumes when a routine started elsewhere has finished or been stopped.
struct WaitForRoutine : WaitBase {
    RoutineHandle handle;
    explicit WaitForRoutine(RoutineHandle h) : handle(std::move(h)) {}
    bool await_ready() const noexcept { return !handle.IsRunning(); }
    void await_suspend(Routine::Handle h) const;
};

// The scheduler of every started routine, driven by the frame loop.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle Start(Routine routine, Behaviour* owner);
    void Stop(const RoutineHandle& handle);
    void StopOwnedBy(const Behaviour* owner);
    void StopAll();

    // Frame-loop phases.
    void ResumeUpdatePhase(int64_t frame, double gameTime, double realTime);
    void ResumeEndOfFramePhase();

    size_t RunningCount() const;

private:
    void Resume(RoutineTask& t);
    void Release(RoutineTask& t);
    void Unlink(RoutineTask& t);
    void Sweep();
    std::vector<std::shared_ptr<RoutineTask>> tasks_;
    // The tasks of each owner that are still in tasks_ (they leave at the sweep),
    // so stopping a behaviour's routines does not scan every task.
    std::unordered_map<const Behaviour*, std::vector<std::shared_ptr<RoutineTask>>> byOwner_;
    bool sweeping_ = false;
};

// Starts a routine that belongs to no behaviour (stopped only by handle or at shutdown).
RoutineHandle StartGlobalRoutine(Routine routine);
void StopGlobalRoutine(const RoutineHandle& handle);

}  // namespace engine
