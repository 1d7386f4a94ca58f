#pragma once
#include "engine/ai/Task.h"
#include "engine/core/Random.h"

#include <memory>
#include <vector>

namespace engine::ai {

/// A sequence or selector that visits its children in a fresh random order each time it starts. With `useSeed`
/// the order comes from its own stream seeded with `seed` (repeatable); otherwise from the game's random source.
class RandomComposite : public Composite
{
public:
    int seed = 0;
    bool useSeed = false;

    void DeclareFields(FieldList& fields) override;

protected:
    explicit RandomComposite(TaskStatus stopOn) : stopOn(stopOn) {}

    void OnAwake() override;
    void OnStart() override;
    bool CanExecute() const override;
    int CurrentChildIndex() const override { return order[position]; }
    void OnChildExecuted(int childIndex, TaskStatus childStatus) override;
    TaskStatus OverrideStatus() const override;
    void OnConditionalAbortAt(int childIndex) override;

private:
    int Draw(int count);

    TaskStatus stopOn;  // Failure for the sequence, Success for the selector
    std::unique_ptr<RandomSource> source;
    std::vector<int> order;
    int position = 0;
    TaskStatus last = TaskStatus::Inactive;
};

class RandomSequence : public RandomComposite
{
public:
    RandomSequence() : RandomComposite(TaskStatus::Failure) {}
};

class RandomSelector : public RandomComposite
{
public:
    RandomSelector() : RandomComposite(TaskStatus::Success) {}
};

}  // namespace engine::ai
