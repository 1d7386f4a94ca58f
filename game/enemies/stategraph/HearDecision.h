#pragma once
#include "game/enemies/stategraph/Decision.h"

namespace game::stategraph {

// Hears the target move within its perception radius, or a noise it was told about.
class HearDecision : public Decision
{
public:
    engine::Vector3 lastPos;
    engine::Vector3 currentPos;

    static constexpr float StepHeard = 0.05f;  // metres the target moves in a frame to be heard

    void OnEnableDecision(engine::ai::GraphController& controller) override;
    bool Decide(engine::ai::GraphController& controller) override;

private:
    bool hasLast = false;
};

}  // namespace game::stategraph
