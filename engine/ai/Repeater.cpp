/*
 * Counts finished child runs against a limit, while the latest child status decides both the early
 * stop and the final result.
 */
#include "engine/ai/Repeater.h"

namespace engine::ai {

void Repeater::DeclareFields(FieldList& fields)
{
    fields.Add("count", count);
    fields.Add("repeatForever", repeatForever);
    fields.Add("endOnFailure", endOnFailure);
}

void Repeater::OnStart()
{
    runs = 0;
    last = TaskStatus::Inactive;
}

bool Repeater::CanExecute() const
{
    if (endOnFailure.Value() && last == TaskStatus::Failure) return false;
    return repeatForever.Value() || runs < count.Value();
}

void Repeater::OnChildExecuted(int /*childIndex*/, TaskStatus childStatus)
{
    ++runs;
    last = childStatus;
}

// Inactive means no run took place: with count 0, CanExecute tests 0 < 0 and refuses at once.
TaskStatus Repeater::OverrideStatus() const { return last == TaskStatus::Inactive ? TaskStatus::Success : last; }

}  // namespace engine::ai
