#pragma once
#include "game/enemies/stategraph/Decision.h"

namespace game::stategraph {

// After more than waitRounds stays in cover, now and then: move to a cover nearer the target, unless it is near.
class AdvanceCoverDecision : public Decision
{
public:
    int waitRounds = 1;
    engine::ai::GraphDecision* targetNear = nullptr;  // a FocusDecision

    void DeclareFields(engine::ai::FieldList& fields) override;
    void OnEnableDecision(engine::ai::GraphController& controller) override;
    bool Decide(engine::ai::GraphController& controller) override;
};

}  // namespace game::stategraph
