#pragma once

namespace engine {
class SceneObject;
}
namespace game {
class WeaponManager;
}

namespace content {

void RegisterGrenades();  // the four grenades, their explosions and areas, the burning flame
void RegisterSkillBar();  // "Prefabs/UI/SkillBar" and its button
// The four throwables in their own container under the rig's weapon holder, on the first-person gun layer, inactive.
void AddThrowables(engine::SceneObject& holderObject, game::WeaponManager& holder, int gunLayer);

}  // namespace content
