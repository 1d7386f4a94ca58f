/*
 * Keeps its own copy of the angles and writes all three back each frame.
 */
#include "game/hud/Rotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void Rotate::Start() { angle = GetTransform()->GetEulerAngles(); }

void Rotate::Update()
{
    angle.y += DegreesPerSecond * engine::Time::DeltaTime();
    GetTransform()->SetEulerAngles(angle);
}

}  // namespace game
