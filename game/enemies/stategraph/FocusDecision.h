#pragma once
#include "game/enemies/stategraph/Decision.h"

#include <string>

namespace game::stategraph {

// The target is within a radius: the soldier attends to it. With invalidateCoverSpot, a target that near the
// soldier's cover spot spoils the spot.
class FocusDecision : public Decision
{
public:
    std::string sense = "Near";  // whose radius: "Near", "Perception" or "View"
    bool invalidateCoverSpot = false;
    float radius = 0.0f;  // when above 0, used instead of the sense's radius

    void DeclareFields(engine::ai::FieldList& fields) override;
    bool Decide(engine::ai::GraphController& controller) override;
    float Radius(const StateController& soldier) const;
};

}  // namespace game::stategraph
