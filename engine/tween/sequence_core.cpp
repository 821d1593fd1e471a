/*
 * Keeps the operations in call order in records_ and derives the start times in elements_ by
 * replaying them in Relayout, which also sets the sequence's duration. ApplyAt maps loop time to
 * timeline time for Evaluate, which compares it with lastTime_ to choose a direction and moves the
 * nested tweens through GotoChild. Elements refer to records by index, so the order of records_
 * must not change without a new layout.
 */
#include "engine/tween/sequence_core.hpp"

#include <algorithm>
#include <utility>

namespace engine {

void SequenceCore::Add(Op op, TweenCore* tween, double time, Callback callback) {
    if (tween) {
        tween->parent = this;
        if (tween->loops < 0) tween->loops = 1;  // a timeline needs an end
    }
    records_.push_back({op, tween, time, std::move(callback), false});
    Relayout();
}

std::vector<TweenCore*> SequenceCore::Children() const {
    std::vector<TweenCore*> out;
    for (auto& r : records_)
        if (r.tween) out.push_back(r.tween);
    return out;
}

void SequenceCore::Relayout() {
    elements_.clear();
    double end = 0, lastStart = 0;
    for (size_t i = 0; i < records_.size(); ++i) {
        const Record& r = records_[i];
        switch (r.op) {
            case Op::Append:
                lastStart = end;
                elements_.push_back({end, i});
                end = std::max(end, lastStart + r.tween->Span());
                break;
            case Op::Join:
                elements_.push_back({lastStart, i});
                end = std::max(end, lastStart + r.tween->Span());
                break;
            case Op::Insert:
                lastStart = std::max(0.0, r.time);
                elements_.push_back({lastStart, i});
                end = std::max(end, lastStart + r.tween->Span());
                break;
            // lastStart stays as it is, so a Join after the interval still lines up with the item
            // before it: append 3 s, interval 1, join starts at 0.
            case Op::AppendInterval: end += std::max(0.0, r.time); break;
            case Op::PrependInterval: {
                double d = std::max(0.0, r.time);
                // Shifts just the items placed so far; an Insert recorded later keeps its own
                // time.
                for (auto& e : elements_) e.start += d;
                end += d;
                lastStart += d;
                break;
            }
            case Op::AppendCallback: elements_.push_back({end, i}); break;
            case Op::InsertCallback: {
                double at = std::max(0.0, r.time);
                elements_.push_back({at, i});
                end = std::max(end, at);
                break;
            }
        }
    }
    std::stable_sort(elements_.begin(), elements_.end(),
                     [](const Element& a, const Element& b) { return a.start < b.start; });
    duration = static_cast<float>(end);
}

void SequenceCore::GotoChild(TweenCore* child, double local) {
    if (child->killed || child->TargetGone()) return;  // a dead target leaves an inert gap
    double to = local - child->delay;
    // Negative while the child is still inside its own delay. An unstarted child is left
    // untouched; one that has already moved goes back to 0.
    if (to < 0) {
        if (child->started && (child->elapsed > 0 || child->completedLoops > 0 || child->complete))
            child->GotoElapsed(0);
        return;
    }
    if (child->complete && to + kTweenTimeEpsilon >= child->TotalDuration()) return;
    double spanBefore = child->Span();
    child->GotoElapsed(to);
    // The span can change as the child starts. If it turns from 5 to 2, an item appended after it
    // moves from 5 to 2 as well, and may now be due in this same step.
    if (child->Span() != spanBefore) {
        layoutChanged_ = true;
        Relayout();
    }
}

void SequenceCore::Evaluate(double t) {
    const bool forward = t >= lastTime_;
    if (forward) {
        // A speed-based tween starting up changes the layout: go over the
        // timeline again (moving finished tweens again changes nothing).
        for (int pass = 0; pass < 64; ++pass) {
            layoutChanged_ = false;
            for (size_t i = 0; i < elements_.size() && !layoutChanged_; ++i) {
                // Copied, because GotoChild may run Relayout, which clears and refills elements_.
                const Element e = elements_[i];
                if (e.start > t + kTweenTimeEpsilon) break;
                Record& r = records_[e.record];
                if (r.tween) {
                    GotoChild(r.tween, t - e.start);
                } else if (r.callback && !r.fired) {
                    // Marked before the call, so an Evaluate entered from within the callback does
                    // not fire it again.
                    r.fired = true;
                    if (!Fire(r.callback)) return;
                } else {
                    r.fired = true;
                }
                if (killed) return;
            }
            if (!layoutChanged_) break;
        }
    } else {
        // Latest first: where several tweens drive the same value, the earliest one is applied
        // last and its value stands.
        for (size_t i = elements_.size(); i-- > 0;) {
            const Element e = elements_[i];
            Record& r = records_[e.record];
            if (r.tween) {
                if (r.tween->started) GotoChild(r.tween, std::max(0.0, t - e.start));
            } else if (e.start > t + kTweenTimeEpsilon) {
                // Going back over a callback arms it again without calling it, so the next forward
                // pass can fire it.
                r.fired = false;
            }
            if (killed) return;
        }
    }
    lastTime_ = t;
}

void SequenceCore::ApplyAt(int loopIndex, double time) {
    // Odd yoyo loops run the timeline backwards: with duration 4, time 1 of loop 1 is timeline
    // time 3.
    double t = (loopType == LoopType::Yoyo && (loopIndex & 1)) ? duration - time : time;
    Evaluate(t);
}

void SequenceCore::RewindChildren() {
    for (size_t i = elements_.size(); i-- > 0;) {
        Record& r = records_[elements_[i].record];
        r.fired = false;
        if (r.tween && r.tween->started && !r.tween->killed && !r.tween->TargetGone()) r.tween->Rewind();
    }
    // Below any timeline time, so the next Evaluate counts as forward.
    lastTime_ = -1;
}

void SequenceCore::OnLoopBoundary(int /*loopIndex*/) {
    // Yoyo keeps children and lastTime_ as they are, since the next loop plays back from where
    // this one ended.
    if (loopType != LoopType::Yoyo) RewindChildren();
}

void SequenceCore::OnRewound() { RewindChildren(); }

}  // namespace engine
