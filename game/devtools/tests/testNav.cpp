/*
 * Turns a left click into a destination for the agent on the same object, by a ray from the main
 * camera that tests the "Floor" layer alone.
 */
#include "game/devtools/tests/testNav.h"

#include "engine/core/Layers.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace game::devtools {

void testNav::Start() { nav = GetComponent<engine::NavMeshAgent>(); }

void testNav::Update()
{
    engine::Camera* camera = engine::Camera::GetMain();
    if (!nav || !camera || !engine::Input::GetMouseButtonDown(0)) return;
    const int floor = engine::LayerMask::NameToLayer("Floor");
    if (floor < 0) return;
    // The mask has one bit per layer, so layer 8 would give 1 << 8 = 256. Objects on other layers
    // don't stop the ray.
    const auto hit =
        engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::MousePosition()), RayLength, 1 << floor);
    if (hit) nav->SetDestination(hit->point);
}

}  // namespace game::devtools
