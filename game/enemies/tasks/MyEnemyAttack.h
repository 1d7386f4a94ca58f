#pragma once
#include "game/enemies/tasks/TargetedTask.h"

namespace game {

// A bot's fight: it fires whenever its gun is ready, turns to the target, and every `_chechMoveTime` seconds
// decides to stand (one time in five), strafe, or advance / retreat. It runs until the tree interrupts it.
class MyEnemyAttack : public TargetedTask
{
public:
    engine::ai::SharedSceneObject targetLookAt;
    engine::ai::SharedBool isAttack;
    engine::ai::SharedFloat _chechMoveTime;
    engine::ai::SharedFloat _FightTimer;
    engine::ai::SharedFloat navSpeed;

    void DeclareFields(engine::ai::FieldList& fields) override;

protected:
    void OnAwake() override;
    void OnStart() override;
    engine::ai::TaskStatus OnUpdate() override;
    void OnEnd() override;

private:
    void AimAtLookTarget();
    void Decide();
    void MoveFBCtrl();

    engine::Vector3 _targetPos;
    int _direct = 1;
    bool _isMove = false;
    float _timer = 0.0f;
};

}  // namespace game
