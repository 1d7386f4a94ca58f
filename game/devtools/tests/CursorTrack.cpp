/*
 * Places the gun at the start of the pointer's ray and turns it towards the hit point. When
 * nothing lies within camRayLength, the gun still moves but keeps its last rotation.
 */
#include "game/devtools/tests/CursorTrack.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace game::devtools {

void CursorTrack::Update()
{
    engine::Camera* camera = engine::Camera::GetMain();
    if (!gun || !camera) return;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Input::MousePosition());
    gun->SetPosition(ray.origin);
    if (const auto hit = engine::Physics::Raycast(ray, camRayLength))
        gun->SetRotation(engine::Quaternion::LookRotation(hit->point - ray.origin));
}

}  // namespace game::devtools
