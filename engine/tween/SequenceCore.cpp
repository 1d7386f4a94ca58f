/*
 * Plays tweens and callbacks along one timeline. Items and duration can grow only until the
 * sequence starts; Startup then sorts the items, which the walks in MoveForward and MoveBack
 * depend on. Render turns a loop position into a timeline position and walks there from the last
 * one, placing tweens and firing the callbacks it crosses. A callback may kill the sequence, so
 * the walks check killed after each item.
 */
#include "engine/tween/SequenceCore.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <string>

namespace engine::detail {

SequenceCore::SequenceCore()
{
    // A sequence runs its own timeline straight; its tweens carry their eases.
    ease = Ease::Linear;
    easeShape = DefaultEaseShape(Ease::Linear);
}

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween)
{
    if (!CanChange("add a tween to")) return false;
    if (!tween || tween->killed) {
        Log::Error("Cannot add a killed tween to a sequence; create the tween anew.");
        return false;
    }
    if (tween.get() == this || tween->IsNested() || tween->started) {
        Log::Error("Cannot add a tween to a sequence once it has started or sits in another sequence; add it right "
                   "after creating it.");
        return false;
    }
    if (tween->loops < 0) {
        Log::Error("A tween with endless loops plays once inside a sequence; loop the sequence instead.");
        tween->loops = 1;
    }
    if (tween->speedBased) {
        Log::Error("A speed-based tween keeps its duration as seconds inside a sequence.");
        tween->speedBased = false;
    }
    // The tween's delay moves into its start. Inserted at 2 with a delay of 0.5 and a length of 1,
    // it starts at 2.5 and the sequence lasts at least 3.5.
    const double start = std::max(at, 0.0) + tween->delay;
    tween->delay = 0.0;
    tween->delayComplete = true;
    tween->parent = this;
    items.push_back({start, tween, {}});
    // The time asked for, without the delay, so a joined tween lines up with that and not with the
    // delayed start.
    lastInsertTime = std::max(at, 0.0);
    duration = std::max(duration, start + tween->FullDuration());
    return true;
}

bool SequenceCore::InsertCallback(double at, std::function<void()> callback)
{
    if (!CanChange("add a callback to")) return false;
    const double start = std::max(at, 0.0);
    items.push_back({start, nullptr, std::move(callback)});
    // A callback placed beyond the end lengthens the timeline, or it would never be reached.
    duration = std::max(duration, start);
    return true;
}

bool SequenceCore::AppendInterval(double seconds)
{
    if (!CanChange("add an interval to")) return false;
    duration += std::max(seconds, 0.0);
    return true;
}

void SequenceCore::Startup()
{
    // Stable, so items with the same start keep the order in which they were added.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
}

void SequenceCore::Render(double loopPosition, int loopIndex)
{
    const bool backward = IsBackwardLoop(loopIndex);
    // In a loop running backward, position 1 of a 4 second timeline is 3.
    double target = backward ? duration - loopPosition : loopPosition;
    if (duration <= 0.0) {
        // With no length there is nothing to ease; going to 0 still fires callbacks placed at 0.
        target = 0.0;
    } else if (ease != Ease::Linear || easeCurve) {
        // The eased progress of a mirrored loop is already mirrored; undo it to get the timeline position.
        const float eased = EasedProgress(loopPosition, loopIndex);
        // Eases that leave [0, 1] are held at the ends of the timeline.
        target = std::clamp(double(eased) * duration, 0.0, duration);
    }
    if (target >= timeline)
        MoveForward(timeline, target);
    else
        MoveBack(timeline, target);
    if (!killed) timeline = target;
}

void SequenceCore::RewindValues()
{
    // Latest first, so that the earliest tween of a shared property leaves its start value.
    for (auto it = items.rbegin(); it != items.rend() && !killed; ++it)
        if (it->tween) it->tween->RewindNested();
    // Before the earliest possible start, so a callback at 0 counts as crossed when the timeline
    // next moves forward.
    timeline = -1.0;
}

void SequenceCore::OnLoopBegin()
{
    // A yoyo loop continues from where the last one turned, so its values must stay.
    if (loopType != LoopType::Yoyo) RewindValues();
}

void SequenceCore::OnKilled()
{
    for (Item& item : items)
        if (item.tween) item.tween->MarkKilled(false);
}

bool SequenceCore::CanChange(const char* operation) const
{
    // A killed sequence refuses silently; only one that has started logs an error.
    if (killed) return false;
    if (started) {
        Log::Error(std::string("Cannot ") + operation +
                   " a sequence that has started; build it before its first "
                   "frame.");
        return false;
    }
    return true;
}

void SequenceCore::MoveForward(double from, double to)
{
    for (Item& item : items) {
        // Relies on the sort: everything after this item starts later still.
        if (item.start > to) break;
        if (item.tween) {
            item.tween->GotoNested(to - item.start);
        } else if (from < item.start) {
            // The start of the step is excluded and its end included: from 1 to 2 fires a callback
            // at 2 but not one at 1.
            Invoke(item.callback, "sequence callback");
        }
        if (killed) return;
    }
}

void SequenceCore::MoveBack(double from, double to)
{
    // Latest first, so where tweens share a property the earliest one writes last.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->start >= from) continue;  // never reached: still at its start
        if (it->tween) {
            // Negative when the step ends before the tween's start.
            it->tween->GotoNested(to - it->start);
        } else if (to <= it->start && it->start < from) {
            // The bounds are swapped here: from 2 back to 1 fires a callback at 1 but not one at
            // 2, which already fired on the way up.
            Invoke(it->callback, "sequence callback");
        }
        if (killed) return;
    }
}

}  // namespace engine::detail
