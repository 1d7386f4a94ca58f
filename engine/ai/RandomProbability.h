#pragma once
#include "engine/ai/Task.h"

namespace engine::ai {

/// Success with the chance `successProbability` (0 never, 1 always), drawn from the engine's random source at each
/// check; Failure otherwise.
class RandomProbability : public Conditional
{
public:
    SharedFloat successProbability = 0.5f;

    void DeclareFields(FieldList& fields) override;

protected:
    TaskStatus OnUpdate() override;
};

}  // namespace engine::ai
