#pragma once
#include "engine/ai/WithinDistance.h"
#include "engine/core/Ref.h"

namespace game {

class MonsterAgent;

// The distance condition of the game's trees: with a body in `agent`, the reach is the body's attack distance
// rather than `magnitude`. Dead bodies and a dead player are never found, and of objects collected by layer only
// bodies (objects with a health of their own) count, not their limbs. When nobody is found, a returned target that
// has died or left the field is dropped, so nothing goes on aiming at it.
class WithinDistance : public engine::ai::WithinDistance
{
public:
    engine::ai::SharedBehaviour agent;

    void DeclareFields(engine::ai::FieldList& fields) override;

protected:
    void OnStart() override;
    engine::ai::TaskStatus OnUpdate() override;
    bool IsCandidate(const engine::SceneObject& object) const override;

private:
    static constexpr float RecollectSeconds = 0.5f;

    engine::Ref<MonsterAgent> monsterAgent;
    float sinceCollect = 0.0f;
    bool reportedAgent = false;
};

}  // namespace game
