#pragma once
// Runs the registered timers (see Timer): one persistent object named
// "TimerManager", made on first use, that updates every running timer once
// per frame in the frame loop's tween phase and then drops the finished ones.
#include <memory>
#include <vector>

#include "engine/core/component.hpp"

class Timer;

class TimerManager : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "TimerManager";

    // The manager of the current runtime, made when missing.
    static TimerManager* Get();
    // The manager if one exists, else null.
    static TimerManager* Existing();

    void Add(std::shared_ptr<Timer> timer) { timersToAdd_.push_back(std::move(timer)); }
    void CancelAll();
    void PauseAll();
    void ResumeAll();
    void UpdateAll();
    size_t runningCount() const { return timers_.size(); }

    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<std::shared_ptr<Timer>> timers_;
    std::vector<std::shared_ptr<Timer>> timersToAdd_;
    int hook_ = 0;
};
