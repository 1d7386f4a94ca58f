#pragma once
#include "engine/core/Routine.h"
#include "game/enemies/tasks/EnemyTask.h"

#include <string_view>

namespace game {

// A bot's reload while it strafes; its length follows the gun word in the body's name. The tree refills the
// magazine once it succeeds.
class MyReload : public EnemyTask
{
public:
    engine::ai::SharedFloat navSpeed;

    void DeclareFields(engine::ai::FieldList& fields) override;
    static float ReloadSeconds(std::string_view bodyName);

protected:
    void OnStart() override;
    engine::ai::TaskStatus OnUpdate() override;
    void OnEnd() override;

private:
    engine::Routine WaitToEnd(float seconds);
    void Strafe();
    void Settle();

    bool _isEnd = false;
    engine::Vector3 _targetPos;
    int _direct = 1;
    engine::RoutineHandle waiting;
};

}  // namespace game
