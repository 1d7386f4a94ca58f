#pragma once
#include "game/enemies/stategraph/Action.h"

namespace game::stategraph {

// Once at the point it looks into, it turns to look around, a new way every lookTime seconds.
class SearchAction : public Action
{
public:
    float lookTime = 1.5f;

    void DeclareFields(engine::ai::FieldList& fields) override;
    void OnEnableAction(engine::ai::GraphController& controller) override;
    void Act(engine::ai::GraphController& controller) override;

private:
    float lookTimer = 0.0f;
};

}  // namespace game::stategraph
