#pragma once
#include "engine/ai/Task.h"

namespace game {

// Success while the body in `agent` is alive with less than `percent` of its full health left: the trees' cue for
// a healing skill.
class MyHealthBelow : public engine::ai::Conditional
{
public:
    engine::ai::SharedBehaviour agent;
    engine::ai::SharedFloat percent = 50.0f;

    void DeclareFields(engine::ai::FieldList& fields) override;

protected:
    engine::ai::TaskStatus OnUpdate() override;
};

}  // namespace game
