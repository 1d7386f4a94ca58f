/*
 * Succeeds at random with a given chance, decided anew on each update.
 */
#include "engine/ai/RandomProbability.h"

#include "engine/core/Random.h"

namespace engine::ai {

void RandomProbability::DeclareFields(FieldList& fields) { fields.Add("successProbability", successProbability); }

TaskStatus RandomProbability::OnUpdate()
{
    const float chance = successProbability.Value();
    // The ends are settled without a draw: 1 or more succeeds, 0 or less fails.
    const bool hit = chance >= 1.0f || (chance > 0.0f && Random::Value() < chance);
    return hit ? TaskStatus::Success : TaskStatus::Failure;
}

}  // namespace engine::ai
