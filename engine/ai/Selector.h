#pragma once
#include "engine/ai/Task.h"

namespace engine::ai {

/// Runs its children in order until one succeeds: Success then, Failure when all fail (also with no children).
class Selector : public Composite
{
protected:
    void OnStart() override;
    bool CanExecute() const override;
    int CurrentChildIndex() const override { return current; }
    void OnChildExecuted(int childIndex, TaskStatus childStatus) override;
    TaskStatus OverrideStatus() const override;
    void OnConditionalAbortAt(int childIndex) override;

private:
    int current = 0;
    TaskStatus last = TaskStatus::Inactive;
};

}  // namespace engine::ai
