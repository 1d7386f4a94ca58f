#pragma once
#include "engine/ai/Task.h"

namespace engine::ai {

/// Runs its child again (once per tick) until the child returns `wanted`, then returns it.
class UntilResult : public Decorator
{
protected:
    explicit UntilResult(TaskStatus wanted) : wanted(wanted) {}

    void OnStart() override { last = TaskStatus::Inactive; }
    bool CanExecute() const override { return last != wanted; }
    int CurrentChildIndex() const override { return 0; }
    void OnChildExecuted(int /*childIndex*/, TaskStatus childStatus) override { last = childStatus; }
    TaskStatus OverrideStatus() const override { return wanted; }

private:
    TaskStatus wanted;
    TaskStatus last = TaskStatus::Inactive;
};

class UntilSuccess : public UntilResult
{
public:
    UntilSuccess() : UntilResult(TaskStatus::Success) {}
};

class UntilFailure : public UntilResult
{
public:
    UntilFailure() : UntilResult(TaskStatus::Failure) {}
};

}  // namespace engine::ai
