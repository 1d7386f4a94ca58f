#pragma once
#include "engine/tween/TweenCore.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine::detail {

/// A timeline of nested tweens and callbacks, each placed at a start time. Moving the timeline moves every nested
/// tween to its own local time, earliest first (latest first when going back), and fires the callbacks it crosses.
class SequenceCore final : public TweenCore
{
public:
    SequenceCore();

    bool IsSequence() const override { return true; }

    /// Places a tween at `at` seconds (its own delay added); it no longer runs on its own. Returns false, with an
    /// error line, when the tween cannot be nested (started already, nested elsewhere, killed, or this sequence
    /// has started).
    bool Insert(double at, const std::shared_ptr<TweenCore>& tween);
    bool InsertCallback(double at, std::function<void()> callback);
    bool AppendInterval(double seconds);
    /// The start of the last inserted tween, where a joined tween goes.
    double GetLastInsertTime() const { return lastInsertTime; }

protected:
    void Startup() override;
    void Render(double loopPosition, int loopIndex) override;
    void RewindValues() override;
    void OnLoopBegin() override;
    void OnKilled() override;

private:
    struct Item
    {
        double start = 0.0;
        std::shared_ptr<TweenCore> tween;  // none for a callback
        std::function<void()> callback;
    };

    bool CanChange(const char* operation) const;
    void MoveForward(double from, double to);
    void MoveBack(double from, double to);

    std::vector<Item> items;  // in start order once started
    double lastInsertTime = 0.0;
    double timeline = -1.0;  // last position applied; below 0 before the first, so callbacks at 0 fire
};

}  // namespace engine::detail
