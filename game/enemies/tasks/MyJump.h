#pragma once
#include "engine/core/Routine.h"

#include <optional>
#include "game/enemies/tasks/TargetedTask.h"

namespace game {

// A hop forward over whatever holds the body up, asked for by `IsJumping` and cleared here. Landings higher than
// the body's jump height above it, or with no ground under them, are refused.
class MyJump : public TargetedTask
{
public:
    engine::ai::SharedBool IsJumping;

    MyJump();
    void DeclareFields(engine::ai::FieldList& fields) override;

    // Apex and rise time of a hop from `from` to `landing` whose hop lasts `flight` seconds.
    struct Arc
    {
        engine::Vector3 apex;
        float rise = 0.0f;
        float fall = 0.0f;
    };
    static Arc PlanArc(engine::Vector3 from, engine::Vector3 landing, engine::Vector3 forward, float flight);
    // Whether a hop from `from` may come down on `ground` (the point below the landing, if any).
    static bool CanLand(std::optional<engine::Vector3> ground, engine::Vector3 from, float jumpHeight);

protected:
    void OnStart() override;
    engine::ai::TaskStatus OnUpdate() override;
    void OnEnd() override;

private:
    engine::Routine JumpForward();
    void Fly(const Arc& arc, engine::Vector3 landing);

    bool _isJump = false;
    int canRay = 0;
    engine::RoutineHandle routine;
};

}  // namespace game
