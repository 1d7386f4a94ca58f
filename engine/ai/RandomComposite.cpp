/*
 * Runs children in a shuffled order until one returns the stopping result. OnStart fills order
 * with a permutation of the child indices, and position moves along it as each child ends.
 */
#include "engine/ai/RandomComposite.h"

#include <utility>

namespace engine::ai {

void RandomComposite::DeclareFields(FieldList& fields)
{
    fields.Add("seed", seed);
    fields.Add("useSeed", useSeed);
}

void RandomComposite::OnAwake()
{
    if (useSeed) source = std::make_unique<RandomSource>(seed);
}

void RandomComposite::OnStart()
{
    const int count = int(GetChildren().size());
    order.resize(count);
    for (int i = 0; i < count; ++i)
        order[i] = i;
    // Fisher-Yates from the back.
    for (int i = count - 1; i > 0; --i)
        std::swap(order[i], order[Draw(i + 1)]);
    position = 0;
    last = TaskStatus::Inactive;
}

bool RandomComposite::CanExecute() const { return position < int(order.size()) && last != stopOn; }

void RandomComposite::OnChildExecuted(int /*childIndex*/, TaskStatus childStatus)
{
    last = childStatus;
    ++position;
}

TaskStatus RandomComposite::OverrideStatus() const
{
    // Without a stopping result, or without children, the outcome is the opposite one.
    if (last == stopOn) return stopOn;
    return stopOn == TaskStatus::Failure ? TaskStatus::Success : TaskStatus::Failure;
}

// Child 0 in order {2, 0, 1} sets position to 1, so the run resumes there in the same order.
// Clearing last matters: an earlier stopping result would keep CanExecute false.
void RandomComposite::OnConditionalAbortAt(int childIndex)
{
    for (int i = 0; i < int(order.size()); ++i)
        if (order[i] == childIndex) position = i;
    last = TaskStatus::Inactive;
}

int RandomComposite::Draw(int count) { return source ? source->Range(0, count) : Random::Range(0, count); }

}  // namespace engine::ai
