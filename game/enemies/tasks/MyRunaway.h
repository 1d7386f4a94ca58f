#pragma once
#include "game/enemies/tasks/EnemyTask.h"

namespace game {

// The run-away tree's task: runs to a way point behind the body, then hands the body back to its main tree.
class MyRunaway : public EnemyTask
{
public:
    engine::ai::SharedFloat navSpeed;
    engine::ai::SharedSceneObjectList waypoints;
    engine::ai::SharedSceneObject targetPoint;

    void DeclareFields(engine::ai::FieldList& fields) override;

protected:
    void OnStart() override;
    engine::ai::TaskStatus OnUpdate() override;
    void OnEnd() override;

private:
    engine::Vector3 Target();
    bool Stalled();

    int waypointIndex = 0;
    engine::Vector3 lastPosition;
    float movedAt = 0.0f;
};

}  // namespace game
