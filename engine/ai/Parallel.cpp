/*
 * Collects the children's results by index and derives the combined status from them.
 */
#include "engine/ai/Parallel.h"

namespace engine::ai {

void ParallelBase::OnStart() { statuses.assign(GetChildren().size(), TaskStatus::Inactive); }

void ParallelBase::OnChildExecuted(int childIndex, TaskStatus childStatus) { statuses[childIndex] = childStatus; }

TaskStatus ParallelBase::OverrideStatus() const
{
    const TaskStatus other = decisive == TaskStatus::Failure ? TaskStatus::Success : TaskStatus::Failure;
    // With no children this stays true, so an empty Parallel gives Success and an empty
    // ParallelSelector Failure.
    bool allOther = true;
    for (const TaskStatus status : statuses) {
        if (status == decisive) return decisive;
        if (status != other) allOther = false;
    }
    return allOther ? other : TaskStatus::Running;
}

}  // namespace engine::ai
