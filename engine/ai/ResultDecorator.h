#pragma once
#include "engine/ai/Task.h"

namespace engine::ai {

/// A decorator that runs its child once and maps the child's result.
class ResultDecorator : public Decorator
{
protected:
    void OnStart() override { last = TaskStatus::Inactive; }
    bool CanExecute() const override { return last == TaskStatus::Inactive; }
    int CurrentChildIndex() const override { return 0; }
    void OnChildExecuted(int /*childIndex*/, TaskStatus childStatus) override { last = childStatus; }
    TaskStatus OverrideStatus() const override { return Map(last); }
    virtual TaskStatus Map(TaskStatus childStatus) const = 0;

private:
    TaskStatus last = TaskStatus::Inactive;
};

}  // namespace engine::ai
