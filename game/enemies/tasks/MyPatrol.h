#pragma once
#include "game/enemies/tasks/EnemyTask.h"
#include "game/enemies/tasks/WaypointRoute.h"

namespace game {

// Way-point patrol; in the defence mode every leg heads for the defence point. It never ends by itself.
class MyPatrol : public EnemyTask
{
public:
    engine::ai::SharedFloat navSpeed;
    engine::ai::SharedSceneObject playerPoint;
    WaypointRoute route;

    void DeclareFields(engine::ai::FieldList& fields) override;

protected:
    void OnStart() override;
    engine::ai::TaskStatus OnUpdate() override;
    void OnEnd() override;

private:
    engine::Vector3 Target() const;
};

}  // namespace game
