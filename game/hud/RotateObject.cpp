/*
 * Turns from the present rotation by a step scaled to the frame's length.
 */
#include "game/hud/RotateObject.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void RotateObject::Update()
{
    GetTransform()->Rotate(engine::Vector3::Up(), DegreesPerSecond * engine::Time::DeltaTime(), engine::Space::World);
}

}  // namespace game
