/*
 * Looks for objects of the opposing tag on every frame after the start delay and turns the turret
 * step by step toward the chosen one. Choose keeps the choice and its squared distance in fields
 * that outlive the frame, Aim turns toward that choice while it is within radius, and Forget
 * resets the distance so that the next search starts afresh.
 */
#include "game/vehicles/AllPaoTong.h"

#include "engine/core/Find.h"
#include "engine/core/Quaternion.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/vehicles/ShipController.h"

namespace game::vehicles {

namespace {
constexpr float AimBlend = 0.2f;  // of the way to the aim, per frame
}

void AllPaoTong::Start()
{
    myTransform = GetTransform();
    engine::Transform* parent = GetTransform()->GetParent();
    const std::string side = parent ? parent->GetSceneObject()->GetTag() : std::string();
    targetTag = side == "Player" ? "Enemy" : side == "Enemy" ? "Player" : "";
    if (targetTag.empty()) return;
    closest = engine::SceneObject::FindWithTag(targetTag);
    gos.clear();
    for (engine::SceneObject* found : engine::SceneObject::FindGameObjectsWithTag(targetTag))
        gos.emplace_back(found);
}

ShipController* AllPaoTong::GetShip() const
{
    // Only the direct parent is searched. The result is null without a parent or without the
    // component, so callers test it.
    engine::Transform* parent = GetTransform()->GetParent();
    return parent ? parent->GetSceneObject()->GetComponent<ShipController>() : nullptr;
}

void AllPaoTong::Update()
{
    aaa += engine::Time::DeltaTime();
    if (aaa < FireStartTime || targetTag.empty()) return;
    const auto candidates = engine::SceneObject::FindGameObjectsWithTag(targetTag);
    // With nobody of the other side left the last choice stays.
    if (candidates.empty()) return;
    gos.assign(candidates.begin(), candidates.end());
    Choose();
    if (targetTransform &&
        engine::Vector3::Distance(GetTransform()->GetPosition(), targetTransform->GetPosition()) <= radius)
        Aim();
    else
        Forget();
}

void AllPaoTong::Choose()
{
    const engine::Vector3 here = GetTransform()->GetPosition();
    for (const auto& candidate : gos) {
        if (!candidate) continue;
        const float squared = (candidate->GetTransform()->GetPosition() - here).SqrMagnitude();
        // Compares squares, which needs no root: a choice 5 units away stores 25, so one at 6 (36)
        // loses and one at 4 (16) wins. On a tie the earlier choice stays.
        if (squared >= distance) continue;
        closest = candidate;
        targetTransform = candidate->GetTransform();
        if (ShipController* ship = GetShip()) ship->NowEnemy = candidate;
        distance = squared;
    }
}

void AllPaoTong::Aim()
{
    // The turret model faces away from what it shoots at.
    const engine::Quaternion aim =
        engine::Quaternion::LookRotation(GetTransform()->GetPosition() - targetTransform->GetPosition());
    // Inclusive, so that the full cone of 360° also takes the one aim half a turn from the rest pose.
    if (engine::Quaternion::Angle(aim, engine::Quaternion::Identity()) > rotationAngle / 2.0f) return;
    // Each frame covers a fifth of what is left: from 0° toward 90° the turret reaches 18°, then
    // 32.4°.
    GetTransform()->SetRotation(engine::Quaternion::Slerp(GetTransform()->GetRotation(), aim, AimBlend));
}

void AllPaoTong::Forget()
{
    if (ShipController* ship = GetShip()) ship->NowEnemy = nullptr;
    // With infinity stored, any live candidate can win on the next frame, even one farther away
    // than the last choice.
    distance = engine::Mathf::Infinity;
}

}  // namespace game::vehicles
