#pragma once

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace content {

// The menu's soldier: one skinned body over a skeleton, his kit on the bones, and "GunHold" on the chest where the
// held gun hangs by its grip. His animator plays "Animators/MenuSoldier", whose "State" picks the holding pose, and
// a game::SoldierGrip puts his hands on the gun shown under its `weaponContent` (set by the caller, who hangs the
// guns from `gunHold`).
struct MenuSoldier
{
    engine::SceneObject* root = nullptr;
    engine::Transform* gunHold = nullptr;
};

MenuSoldier BuildMenuSoldier(engine::Transform& parent);

}  // namespace content
