#pragma once
#include "game/enemies/stategraph/Decision.h"

namespace game::stategraph {

// The soldier's health has fallen to healthRatio of its whole or below.
class LowHealthDecision : public Decision
{
public:
    float healthRatio = 0.3f;

    void DeclareFields(engine::ai::FieldList& fields) override;
    bool Decide(engine::ai::GraphController& controller) override;
};

}  // namespace game::stategraph
