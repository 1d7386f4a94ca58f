#pragma once
#include "game/enemies/tasks/TargetedTask.h"
#include "game/enemies/tasks/WaypointRoute.h"

namespace game {

// A change of position: wanders to a random way point for 3 to 10 s or, one time in ten, walks at the target
// until it is within √3 m.
class MyChangePoint : public TargetedTask
{
public:
    engine::ai::SharedFloat navSpeed;
    engine::ai::SharedFloat changePointTime;
    WaypointRoute route;

    void DeclareFields(engine::ai::FieldList& fields) override;

protected:
    void OnStart() override;
    engine::ai::TaskStatus OnUpdate() override;
    void OnEnd() override;

private:
    engine::Vector3 Target() const;

    float _durationTime = 0.0f;
    float _timer = 0.0f;
    bool _isTargetSeek = false;
};

}  // namespace game
