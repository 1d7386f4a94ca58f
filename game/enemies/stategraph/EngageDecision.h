#pragma once
#include "game/enemies/stategraph/Decision.h"

namespace game::stategraph {

// Stays engaged while the target is seen or near, and for blindEngageTime after that.
class EngageDecision : public Decision
{
public:
    engine::ai::GraphDecision* isViewing = nullptr;   // a LookDecision
    engine::ai::GraphDecision* targetNear = nullptr;  // a FocusDecision

    void DeclareFields(engine::ai::FieldList& fields) override;
    bool Decide(engine::ai::GraphController& controller) override;
};

}  // namespace game::stategraph
