#pragma once
#include "engine/ai/Task.h"

namespace engine::ai {

/// Runs its child and returns its result; for `duration` seconds of game time after the child ended, it fails at
/// once without running the child (a skill's cooldown).
class Cooldown : public Decorator
{
public:
    SharedFloat duration = 2.0f;

    void DeclareFields(FieldList& fields) override;

protected:
    void OnStart() override { last = TaskStatus::Inactive; }
    bool CanExecute() const override;
    int CurrentChildIndex() const override { return 0; }
    void OnChildExecuted(int childIndex, TaskStatus childStatus) override;
    TaskStatus OverrideStatus() const override;

private:
    bool IsCoolingDown() const;

    float childEndTime = 0.0f;
    bool childEnded = false;  // the child has ended at least once
    TaskStatus last = TaskStatus::Inactive;
};

}  // namespace engine::ai
