/*
 * Walks the children by index until one returns Success, remembering only the latest status.
 */
#include "engine/ai/Selector.h"

namespace engine::ai {

void Selector::OnStart()
{
    current = 0;
    last = TaskStatus::Inactive;
}

bool Selector::CanExecute() const { return current < int(GetChildren().size()) && last != TaskStatus::Success; }

void Selector::OnChildExecuted(int /*childIndex*/, TaskStatus childStatus)
{
    last = childStatus;
    ++current;
}

TaskStatus Selector::OverrideStatus() const
{
    return last == TaskStatus::Success ? TaskStatus::Success : TaskStatus::Failure;
}

// Resumes at the aborted child; last must be cleared too, or an earlier Success would keep
// CanExecute false.
void Selector::OnConditionalAbortAt(int childIndex)
{
    current = childIndex;
    last = TaskStatus::Inactive;
}

}  // namespace engine::ai
