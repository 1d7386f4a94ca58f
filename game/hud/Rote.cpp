/*
 * Turns by the weights times speed and frame time, in local space.
 */
#include "game/hud/Rote.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void Rote::Update()
{
    speed = 90.0f;
    GetTransform()->Rotate(engine::Vector3(x, y, z) * speed * engine::Time::DeltaTime(), engine::Space::Self);
}

}  // namespace game
