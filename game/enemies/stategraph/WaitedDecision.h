#pragma once
#include "game/enemies/stategraph/Decision.h"

namespace game::stategraph {

// A random wait of up to maxTimeToWait seconds, from the state's entry, is over.
class WaitedDecision : public Decision
{
public:
    float maxTimeToWait = 0.0f;

    void DeclareFields(engine::ai::FieldList& fields) override;
    void OnEnableDecision(engine::ai::GraphController& controller) override;
    bool Decide(engine::ai::GraphController& controller) override;

private:
    float timeToWait = 0.0f;
    float startTime = 0.0f;
};

}  // namespace game::stategraph
