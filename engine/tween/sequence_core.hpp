#pragma once
// A timeline of tweens and callbacks played as one tween. Each nested tween
// sits at a start time on the timeline and is moved to (sequence time − its
// start) whenever the sequence moves, so a tween that ends mid-frame leaves
// the rest of that frame to whatever follows it and long chains never drift.
//
// Nested tweens capture their start values when the timeline first reaches
// them. A speed-based nested tween learns its duration only then; the
// timeline is laid out again from the recorded operations at that moment
// (later appended items move back, inserted ones keep their times).
#include <vector>

#include "engine/tween/tween_core.hpp"

namespace engine {

class SequenceCore final : public TweenCore {
public:
    enum class Op { Append, Join, Insert, AppendInterval, PrependInterval, AppendCallback, InsertCallback };

    bool IsSequence() const override { return true; }

    // Records an operation and lays the timeline out again. `tween` must be
    // owned by the manager, not started and not nested elsewhere (the caller checks).
    void Add(Op op, TweenCore* tween, double time, Callback callback);
    // The nested tweens, in the order they were added.
    std::vector<TweenCore*> Children() const;

protected:
    void Startup() override {}
    void ApplyAt(int loopIndex, double time) override;
    void OnLoopBoundary(int loopIndex) override;
    void OnRewound() override;

private:
    struct Record {
        Op op;
        TweenCore* tween = nullptr;
        double time = 0;
        Callback callback;
        bool fired = false;  // callbacks: fired in the current loop
    };
    struct Element {
        double start;
        size_t record;
    };

    void Relayout();
    void Evaluate(double t);
    // Moves one nested tween to `local` seconds after its start on the timeline.
    void GotoChild(TweenCore* child, double local);
    void RewindChildren();

    std::vector<Record> records_;
    std::vector<Element> elements_;  // by start time, ties in the order added
    double lastTime_ = -1;           // timeline time of the last evaluation in this loop
    bool layoutChanged_ = false;
};

}  // namespace engine
