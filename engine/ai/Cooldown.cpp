/*
 * Gates a child by time: OnChildExecuted stamps the child's end, and CanExecute refuses a new run
 * until the duration has passed since then.
 */
#include "engine/ai/Cooldown.h"

#include "engine/core/Time.h"

namespace engine::ai {

void Cooldown::DeclareFields(FieldList& fields) { fields.Add("duration", duration); }

bool Cooldown::CanExecute() const { return last == TaskStatus::Inactive && !IsCoolingDown(); }

void Cooldown::OnChildExecuted(int /*childIndex*/, TaskStatus childStatus)
{
    last = childStatus;
    childEnded = true;
    childEndTime = Time::TimeSinceStart();
}

// Inactive here means the child was held back in this run, which counts as Failure.
TaskStatus Cooldown::OverrideStatus() const { return last == TaskStatus::Inactive ? TaskStatus::Failure : last; }

bool Cooldown::IsCoolingDown() const { return childEnded && Time::TimeSinceStart() < childEndTime + duration.Value(); }

}  // namespace engine::ai
