#pragma once
#include "game/enemies/tasks/TargetedTask.h"

namespace game {

// A dodge when hit: with probability `coverRange` a side-step (four times in five) or a jump aside, facing the
// threat. It ends on arrival (Success), when the body is held in place over half a second (Failure), or when a
// higher branch interrupts it.
class MyCover : public TargetedTask
{
public:
    engine::ai::SharedFloat navSpeed;
    engine::ai::SharedFloat coverRange;
    engine::ai::SharedBool _isEnd;

    void DeclareFields(engine::ai::FieldList& fields) override;

protected:
    void OnAwake() override;
    void OnStart() override;
    engine::ai::TaskStatus OnUpdate() override;
    void OnConditionalAbort() override;
    void OnEnd() override;

private:
    void SideStep();
    void JumpLRCtrl();
    void LogTargetPos();

    engine::Vector3 _targetPos;
    int _direct = 1;
    engine::Ref<engine::SceneObject> TargetPos;  // marks the dodge's goal in the scene
    engine::Vector3 _lastFramePos;
    float _holdTimer = 0.0f;
};

}  // namespace game
