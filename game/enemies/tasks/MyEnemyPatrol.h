#pragma once
#include "engine/core/Routine.h"
#include "game/enemies/tasks/EnemyTask.h"
#include "game/enemies/tasks/WaypointRoute.h"

namespace game {

// A bot's patrol: along the way points (a rival walks at the player while nobody has killed the player since the
// revive), now and then a tangle of quick side-steps, and a hop forward every 10 to 40 s. It never ends by itself.
class MyEnemyPatrol : public EnemyTask
{
public:
    engine::ai::SharedFloat navSpeed;
    engine::ai::SharedSceneObject targetPlayer;
    WaypointRoute route;

    void DeclareFields(engine::ai::FieldList& fields) override;

protected:
    void OnAwake() override;
    void OnStart() override;
    engine::ai::TaskStatus OnUpdate() override;
    void OnEnd() override;

private:
    engine::Vector3 Target() const;
    void Tangle();
    void EndTangle();
    void TangleDo();
    void Walk();
    void JumpCtrl();
    engine::Routine ContinueGo();

    engine::Vector3 _targetPos;
    int _direct = 1;
    float _tangleTime = 0.0f;
    float _timer = 0.0f;
    float _tangleDuration = 0.0f;
    float _tangleInterval = 0.0f;
    bool _isTangling = false;
    float _jumpTime = 0.0f;
    float _jumpTimer = 0.0f;
    bool _isJumping = false;
};

}  // namespace game
