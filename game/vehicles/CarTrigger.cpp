/*
 * Keeps a flag that is set when a collider tagged "Player" enters the volume and cleared when one
 * leaves.
 */
#include "game/vehicles/CarTrigger.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace game::vehicles {

void CarTrigger::OnTriggerEnter(engine::Collider& other)
{
    if (other.GetSceneObject()->GetTag() == "Player") playerInside = true;
}

void CarTrigger::OnTriggerExit(engine::Collider& other)
{
    if (other.GetSceneObject()->GetTag() == "Player") playerInside = false;
}

}  // namespace game::vehicles
