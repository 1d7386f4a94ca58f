#pragma once
#include "game/enemies/stategraph/Action.h"

namespace game::stategraph {

// Fires bursts at the aim target while it aims with a clear shot: startShootDelay seconds after it began to aim, and
// only when its body faces the target within aimAngleGap degrees. A burst is up to maximumBurst shots, shotRateFactor
// a second; the next one starts after a short pause.
class AttackAction : public Action
{
public:
    static constexpr float BurstPause = 0.6f;
    static constexpr float ShotRange = 200.0f;

    float startShootDelay = 0.3f;
    float aimAngleGap = 15.0f;

    void DeclareFields(engine::ai::FieldList& fields) override;
    void OnEnableAction(engine::ai::GraphController& controller) override;
    void Act(engine::ai::GraphController& controller) override;

    // One bullet at the aim target, off by up to shotErrorRate degrees; hits what it meets first.
    static void Shoot(StateController& soldier);

private:
    static void StartBurst(StateController& soldier);
    bool ReadyToShoot(StateController& soldier) const;
};

}  // namespace game::stategraph
