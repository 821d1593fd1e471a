#include "engine/routine/routine.hpp"

#include <algorithm>
#include <fmt/format.h>

#include "engine/app/runtime.hpp"
#include "engine/core/log.hpp"

namespace engine {

namespace {
RoutineTask& TaskOf(Routine::Handle h) {
    // Every awaiting frame belongs to a started routine: awaiting is only
    // possible once the frame runs, and frames only run under a task.
    return *h.promise().task;
}
void BeginWait(Routine::Handle h, WaitKind kind) {
    RoutineTask& t = TaskOf(h);
    t.leaf = h;
    t.wait = kind;
    t.waitFrame = Runtime::Current().frameCount();
}
}  // namespace

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    // Only go back to the parent when it really suspended on us; when we ran to
    // the end inline, the parent's await_suspend returns false and continues.
    if (p.continuation && p.continuationSuspended) return p.continuation;
    return std::noop_coroutine();
}

bool Routine::Frame::Ended() const noexcept {
    if (!handle || handle.done()) return true;
    if (!started) return false;
    auto t = task.lock();
    return !t || t->finished || t->stopped;
}

bool Routine::NestedAwaiter::await_suspend(Handle parent) {
    if (frame->started) {
        // Already running under another start: wait until it ends or is
        // stopped. The waiter's own reference keeps the frame alive, so a
        // stopped routine never reaches done(): its task tells.
        BeginWait(parent, WaitKind::Until);
        std::weak_ptr<Frame> weak = frame;
        TaskOf(parent).predicate = [weak] {
            auto f = weak.lock();
            return !f || f->Ended();
        };
        return true;
    }
    frame->started = true;
    frame->task = TaskOf(parent).weak_from_this();
    auto& cp = frame->handle.promise();
    cp.task = parent.promise().task;
    cp.continuation = parent;
    cp.continuationSuspended = false;
    // Resume the child inline rather than by symmetric transfer: g++ 12 does not
    // make that a tail call at -O0 or under ASan, and a loop over children that
    // finish at once would overflow the stack.
    frame->handle.resume();
    if (frame->handle.done()) return false;
    cp.continuationSuspended = true;
    return true;
}

void Routine::NestedAwaiter::await_resume() {
    if (frame && frame->handle && frame->handle.done() && frame->handle.promise().exception)
        std::rethrow_exception(frame->handle.promise().exception);
}

bool RoutineHandle::IsRunning() const {
    auto t = task_.lock();
    return t && !t->finished && !t->stopped;
}

void NextFrame::await_suspend(Routine::Handle h) const { BeginWait(h, WaitKind::NextFrame); }

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    BeginWait(h, WaitKind::Seconds);
    TaskOf(h).until = Runtime::Current().gameTime() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    BeginWait(h, WaitKind::RealSeconds);
    TaskOf(h).until = Runtime::Current().realTime() + seconds;
}

void EndOfFrame::await_suspend(Routine::Handle h) const { BeginWait(h, WaitKind::EndOfFrame); }

void WaitUntil::await_suspend(Routine::Handle h) const {
    BeginWait(h, WaitKind::Until);
    TaskOf(h).predicate = predicate;
}

void WaitForRoutine::await_suspend(Routine::Handle h) const {
    BeginWait(h, WaitKind::Other);
    TaskOf(h).other = handle.task().lock();
}

// ----- scheduler -----------------------------------------------------------

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Routine routine, Behaviour* owner) {
    if (!routine.valid() || routine.started()) return {};
    routine.frame()->started = true;
    auto task = std::make_shared<RoutineTask>();
    routine.frame()->task = task;
    task->root = std::move(routine);
    task->owner = owner;
    auto h = task->root.frame()->handle;
    h.promise().task = task.get();
    task->leaf = h;
    tasks_.push_back(task);
    if (owner) {
        auto& owned = byOwner_[owner];
        task->ownerIndex = owned.size();
        owned.push_back(task);
    }
    RoutineHandle handle{task};
    Resume(*task);
    return handle;
}

void RoutineScheduler::Resume(RoutineTask& t) {
    t.wait = WaitKind::None;
    t.predicate = nullptr;
    t.other.reset();
    t.running = true;
    t.leaf.resume();
    t.running = false;
    auto root = t.root.frame() ? t.root.frame()->handle : Routine::Handle{};
    if (root && root.done()) {
        t.finished = true;
        if (auto ex = root.promise().exception) {
            try {
                std::rethrow_exception(ex);
            } catch (const std::exception& e) {
                Log::Error(fmt::format("Routine ended by an exception: {}", e.what()));
            } catch (...) {
                Log::Error("Routine ended by an unknown exception");
            }
        }
    }
    if (t.finished || t.stopped) Release(t);
}

void RoutineScheduler::Release(RoutineTask& t) {
    if (t.running) return;  // released when the running resume returns
    t.leaf = nullptr;
    // Dropping the root destroys the coroutine frame and, with it, the nested
    // routines it was awaiting (unless someone else still holds the Routine).
    Routine drop = std::move(t.root);
    t.root = Routine();
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    auto t = handle.task().lock();
    if (!t || t->finished || t->stopped) return;
    t->stopped = true;
    Release(*t);
}

void RoutineScheduler::StopOwnedBy(const Behaviour* owner) {
    if (!owner) return;
    auto it = byOwner_.find(owner);
    if (it == byOwner_.end()) return;
    // A copy: releasing a frame runs the destructors of its locals, which may
    // start routines on this owner.
    std::vector<std::shared_ptr<RoutineTask>> owned = it->second;
    for (auto& t : owned)
        if (t->owner == owner && !t->finished && !t->stopped) {
            t->stopped = true;
            Release(*t);
        }
}

void RoutineScheduler::Unlink(RoutineTask& t) {
    if (!t.owner) return;
    auto it = byOwner_.find(t.owner);
    if (it == byOwner_.end()) return;
    auto& owned = it->second;
    const size_t i = t.ownerIndex;
    if (i >= owned.size() || owned[i].get() != &t) return;
    if (i + 1 != owned.size()) {
        owned[i] = std::move(owned.back());
        owned[i]->ownerIndex = i;
    }
    owned.pop_back();
    if (owned.empty()) byOwner_.erase(it);
}

void RoutineScheduler::StopAll() {
    for (size_t i = 0; i < tasks_.size(); ++i) {
        auto t = tasks_[i];
        if (!t->finished && !t->stopped) {
            t->stopped = true;
            Release(*t);
        }
    }
    Sweep();
}

void RoutineScheduler::ResumeUpdatePhase(int64_t frame, double gameTime, double realTime) {
    constexpr double kEps = 1e-6;  // accumulated clocks: "wait 1 s" must not slip a frame
    size_t n = tasks_.size();      // routines started during this phase wait for the next frame
    for (size_t i = 0; i < n; ++i) {
        auto t = tasks_[i];
        if (t->finished || t->stopped || t->running || t->waitFrame >= frame) continue;
        bool ready = false;
        switch (t->wait) {
            case WaitKind::NextFrame: ready = true; break;
            case WaitKind::Seconds: ready = gameTime + kEps >= t->until; break;
            case WaitKind::RealSeconds: ready = realTime + kEps >= t->until; break;
            case WaitKind::Until: ready = !t->predicate || t->predicate(); break;
            case WaitKind::Other: ready = !t->other || t->other->finished || t->other->stopped; break;
            default: break;
        }
        // The wait condition is game code and may have stopped this very routine.
        if (ready && !t->finished && !t->stopped) Resume(*t);
    }
    Sweep();
}

void RoutineScheduler::ResumeEndOfFramePhase() {
    size_t n = tasks_.size();  // waits begun during this phase end at the next frame's end
    std::vector<std::shared_ptr<RoutineTask>> ready;
    for (size_t i = 0; i < n; ++i)
        if (tasks_[i]->wait == WaitKind::EndOfFrame && !tasks_[i]->finished && !tasks_[i]->stopped)
            ready.push_back(tasks_[i]);
    for (auto& t : ready)
        if (!t->finished && !t->stopped && t->wait == WaitKind::EndOfFrame) Resume(*t);
    Sweep();
}

void RoutineScheduler::Sweep() {
    if (sweeping_) return;
    sweeping_ = true;
    std::erase_if(tasks_, [this](const std::shared_ptr<RoutineTask>& t) {
        const bool gone = (t->finished || t->stopped) && !t->running;
        if (gone) Unlink(*t);
        return gone;
    });
    sweeping_ = false;
}

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](auto& t) { return !t->finished && !t->stopped; }));
}

RoutineHandle StartGlobalRoutine(Routine routine) {
    return Runtime::Current().routines().Start(std::move(routine), nullptr);
}
void StopGlobalRoutine(const RoutineHandle& handle) { Runtime::Current().routines().Stop(handle); }

}  // namespace engine
