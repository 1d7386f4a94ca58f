#pragma once
#include "engine/ai/Task.h"

namespace engine::ai {

/// Runs its child `count` times (or forever), at most once per tick; with `endOnFailure` a failed run ends it
/// with Failure. Otherwise it ends with the last run's result (Success when `count` is 0).
class Repeater : public Decorator
{
public:
    SharedInt count = 1;
    SharedBool repeatForever = false;
    SharedBool endOnFailure = false;

    void DeclareFields(FieldList& fields) override;

protected:
    void OnStart() override;
    bool CanExecute() const override;
    int CurrentChildIndex() const override { return 0; }
    void OnChildExecuted(int childIndex, TaskStatus childStatus) override;
    TaskStatus OverrideStatus() const override;

private:
    int runs = 0;
    TaskStatus last = TaskStatus::Inactive;
};

}  // namespace engine::ai
