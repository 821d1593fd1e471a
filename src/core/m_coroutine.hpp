#pragma once
// Runs timed routines for code that has no object of its own (score effects
// that must outlive their asker, the shot ball's destruction). Placed once in
// the level scene; with none present the global runner is used instead.
#include <functional>

#include "engine/core/component.hpp"
#include "engine/routine/routine.hpp"

class MCoroutine : public engine::Behaviour {
public:
    static MCoroutine* self;

    static engine::RoutineHandle start(engine::Routine routine);
    static void Invoke(std::function<void()> action, float time);
    static engine::Routine InvokeLater(std::function<void()> action, float time);

    void Awake() override;
    void OnDestroy() override;
};
