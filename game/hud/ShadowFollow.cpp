/*
 * Casts a ray down from the hips on each update and moves this object to just above the hit.
 */
#include "game/hud/ShadowFollow.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"

namespace game {

void ShadowFollow::Update()
{
    // Without hips the shadow is neither moved nor hidden.
    if (!hipsTr) return;
    const auto hit = engine::Physics::Raycast(hipsTr->GetPosition(), engine::Vector3::Down(), RayLength, groundLayer);
    Show(hit.has_value());
    if (hit) GetTransform()->SetPosition(hit->point + engine::Vector3::Up() * Lift);
}

void ShadowFollow::Show(bool shown)
{
    for (auto* renderer : GetSceneObject()->GetComponents<engine::Renderer>())
        renderer->SetEnabled(shown);
}

}  // namespace game
