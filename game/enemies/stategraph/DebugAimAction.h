#pragma once
#include "game/enemies/stategraph/Action.h"

namespace game::stategraph {

// Development aid: aims ahead, and at the aim target as soon as its hearing decision hears it.
class DebugAimAction : public Action
{
public:
    engine::ai::GraphDecision* hear = nullptr;  // a HearDecision

    void DeclareFields(engine::ai::FieldList& fields) override;
    void OnEnableAction(engine::ai::GraphController& controller) override;
    void Act(engine::ai::GraphController& controller) override;
};

}  // namespace game::stategraph
