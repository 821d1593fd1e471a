/*
 * Starts routines on the registered scene instance while there is one, and on the engine's global
 * runner otherwise.
 */
#include "src/core/m_coroutine.hpp"

MCoroutine* MCoroutine::self = nullptr;

void MCoroutine::Awake() { self = this; }
void MCoroutine::OnDestroy() {
    // Destroying an instance that has already been superseded leaves the newer registration in
    // place.
    if (self == this) self = nullptr;
}

engine::RoutineHandle MCoroutine::start(engine::Routine routine) {
    if (self) return self->StartCoroutine(std::move(routine));
    return engine::StartGlobalRoutine(std::move(routine));
}

void MCoroutine::Invoke(std::function<void()> action, float time) { start(InvokeLater(std::move(action), time)); }

// Parameters are taken by value so that the coroutine frame owns them across the wait.
engine::Routine MCoroutine::InvokeLater(std::function<void()> action, float time) {
    co_await engine::WaitForSeconds{time};
    if (action) action();
}
