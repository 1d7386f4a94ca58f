/*
 * Moves a tracer in two steps per frame, a straight flight and a drop that keeps speeding up,
 * until it is disabled.
 */
#include "game/combat/GravityMove.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/TrailRenderer.h"

namespace game {

void GravityMove::UpdateDirection() { direction = (targetPos - GetTransform()->GetPosition()).Normalized(); }

void GravityMove::Update()
{
    const float dt = engine::Time::DeltaTime();
    engine::Transform* t = GetTransform();
    t->SetPosition(t->GetPosition() + direction * (dt * FlightSpeed));
    // Speed grows before it is applied: a first frame of 0.1 s gives 0.98 and a drop of 0.098.
    velocity += gravity * dt;
    t->SetPosition(t->GetPosition() - engine::Vector3::Up() * (velocity * dt));
}

void GravityMove::OnDisable()
{
    // Deactivating the object also lands here, so a reused tracer waits until the next shooter
    // enables it.
    SetEnabled(false);
    velocity = 0.0f;
    if (GetTransform()->GetChildCount() > 0)
        if (auto* trail = GetTransform()->GetChild(0)->GetSceneObject()->GetComponent<engine::TrailRenderer>())
            trail->Clear();
    targetPos = engine::Vector3::Zero();
}

}  // namespace game
