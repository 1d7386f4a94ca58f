/*
 * Lowers the group, hides its children, then shows them in turn and moves each to its target.
 * Start collects the children and launches RiseInTurn, which records a Rise per child; Update
 * steps all recorded rises each frame.
 */
#include "game/hud/MoveUp.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace game {

void MoveUp::Start()
{
    CanUp = false;
    waitTime = 0.002f;
    engine::Transform* own = GetTransform();
    own->SetPosition(own->GetPosition() - engine::Vector3(0.0f, y, 0.0f));
    children.clear();
    for (int i = 0; i < own->GetChildCount(); ++i)
        children.emplace_back(own->GetChild(i));
    StartRoutine(RiseInTurn());
}

engine::Routine MoveUp::RiseInTurn()
{
    for (const auto& child : children)
        if (child) child->GetSceneObject()->SetActive(false);
    co_await engine::WaitForSeconds(time);
    const int count = int(children.size());
    for (int n = 0; n < count; ++n) {
        // With four children and CanUp false, n = 0 gives index 3 and n = 3 gives index 0.
        const int index = CanUp ? n : count - 1 - n;
        if (engine::Transform* child = children[std::size_t(index)].Get()) {
            child->GetSceneObject()->SetActive(true);
            StartRise(*child);
        }
        co_await engine::WaitForSeconds(waitTime);
    }
}

void MoveUp::StartRise(engine::Transform& child)
{
    // The target is fixed in world space from the lowered position, so adding y brings back the
    // original height.
    rises.push_back({engine::Ref<engine::Transform>(&child), child.GetPosition() + engine::Vector3(x, y, z)});
}

void MoveUp::Update()
{
    for (const Rise& rise : rises)
        Step(rise);
}

void MoveUp::Step(const Rise& rise) const
{
    engine::Transform* child = rise.child.Get();
    if (!child) return;
    const engine::Vector3 at = child->GetPosition();
    engine::Vector3 move;
    // Each axis moves in whole steps of speed, so it can end past the target: a rise of 1 at speed
    // 0.3 stops near 1.2.
    if (rise.target.y > at.y) move += engine::Vector3::Up() * speed;
    if (rise.target.x > at.x) move += engine::Vector3::Right() * speed;
    if (rise.target.z > at.z) move += engine::Vector3::Forward() * speed;
    child->Translate(move, engine::Space::World);
}

}  // namespace game
