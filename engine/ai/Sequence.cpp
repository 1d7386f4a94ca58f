/*
 * Walks the children by index until one returns Failure, remembering only the latest status.
 */
#include "engine/ai/Sequence.h"

namespace engine::ai {

void Sequence::OnStart()
{
    current = 0;
    last = TaskStatus::Inactive;
}

bool Sequence::CanExecute() const { return current < int(GetChildren().size()) && last != TaskStatus::Failure; }

void Sequence::OnChildExecuted(int /*childIndex*/, TaskStatus childStatus)
{
    last = childStatus;
    ++current;
}

// With no children last stays Inactive, which is not Failure, so an empty sequence succeeds.
TaskStatus Sequence::OverrideStatus() const
{
    return last == TaskStatus::Failure ? TaskStatus::Failure : TaskStatus::Success;
}

void Sequence::OnConditionalAbortAt(int childIndex)
{
    current = childIndex;
    last = TaskStatus::Inactive;
}

}  // namespace engine::ai
