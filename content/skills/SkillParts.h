#pragma once
#include <vector>

namespace engine {
class SceneObject;
}
namespace game {
class WeaponManager;
}

namespace content {

void RegisterGrenades();     // the four grenades, their explosions and areas
void RegisterSkillBar();     // "Prefabs/UI/SkillBar" and its button
void RegisterBuildPieces();  // the stair and the shield
// The rig's build and night-vision effects; night vision looks through the given cameras.
void AddSkillEffects(engine::SceneObject& rig, const std::vector<engine::SceneObject*>& cameras);
// The four throwables in their own container under the rig's weapon holder, on the first-person gun layer, inactive.
void AddThrowables(engine::SceneObject& holderObject, game::WeaponManager& holder, int gunLayer);

}  // namespace content
