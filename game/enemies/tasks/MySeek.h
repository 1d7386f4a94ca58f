#pragma once
#include "game/enemies/tasks/TargetedTask.h"

namespace game {

// The chase: walks at the target, aims again when it drifts more than 15° off to the side, and raises
// `IsJumping` when the body has moved less than a metre between two checks 0.6 s apart. It never ends by itself.
class MySeek : public TargetedTask
{
public:
    engine::ai::SharedFloat navSpeed;
    engine::ai::SharedBool IsJumping;

    void DeclareFields(engine::ai::FieldList& fields) override;

protected:
    void OnStart() override;
    engine::ai::TaskStatus OnUpdate() override;
    void OnEnd() override;

private:
    void UpdateTargetPos();

    engine::Vector3 _targetPos;
    engine::Vector3 _monsterLastPos;
    float _timer = 0.0f;
};

}  // namespace game
