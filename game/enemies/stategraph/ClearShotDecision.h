#pragma once
#include "game/enemies/stategraph/Decision.h"

namespace game::stategraph {

// A shot from the gun would reach the target first (always, when the target is near).
class ClearShotDecision : public Decision
{
public:
    engine::ai::GraphDecision* targetNear = nullptr;  // a FocusDecision

    void DeclareFields(engine::ai::FieldList& fields) override;
    bool Decide(engine::ai::GraphController& controller) override;
};

}  // namespace game::stategraph
