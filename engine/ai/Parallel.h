#pragma once
#include "engine/ai/Task.h"

#include <vector>

namespace engine::ai {

/// Runs every child in the same tick, each tick. Parallel: Failure as soon as one child fails (the others are
/// stopped), Success once all have succeeded. ParallelSelector: Success as soon as one succeeds (the others are
/// stopped), Failure once all have failed.
class ParallelBase : public Composite
{
public:
    bool IsParallel() const override { return true; }

protected:
    explicit ParallelBase(TaskStatus decisive) : decisive(decisive) {}

    void OnStart() override;
    bool CanExecute() const override { return false; }
    int CurrentChildIndex() const override { return 0; }
    void OnChildExecuted(int childIndex, TaskStatus childStatus) override;
    TaskStatus OverrideStatus() const override;

private:
    TaskStatus decisive;  // the child result that ends the whole parallel at once
    std::vector<TaskStatus> statuses;
};

class Parallel : public ParallelBase
{
public:
    Parallel() : ParallelBase(TaskStatus::Failure) {}
};

class ParallelSelector : public ParallelBase
{
public:
    ParallelSelector() : ParallelBase(TaskStatus::Success) {}
};

}  // namespace engine::ai
