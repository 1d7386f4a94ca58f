/*
 * Lays out a fixed practice scene in code and enters it in the scene registry as CombatRange,
 * index 24. Registering just stores the callback; the canvas, flow object, light, blocks and
 * player rig are made when it runs. The rig is looked up by its path, so its template has to be
 * registered before the scene is built.
 */
#include "content/combat/CombatRange.h"
#include "content/battle/BattleGround.h"
#include "content/combat/CombatParts.h"
#include "content/scenes/SceneParts.h"
#include "content/ui/Layout.h"

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/combat/PlayerDeathFlow.h"
#include "game/framework/state/MediumManager.h"

namespace content {

void BuildCombatRange()
{
    game::MediumManager::Instance();
    BuildUICanvas();
    engine::SceneObject::Create("BattleFlow")->AddComponent<game::PlayerDeathFlow>();
    AddSunAndGround(30.0f, {0.36f, 0.38f, 0.33f, 1.0f});
    // Each block's y is half its height, so it rests on y = 0: 1.2 high at 0.6, 3.0 high at 1.5.
    AddSolidBlock("Crate", {1.8f, 0.6f, 7.0f}, {1.2f, 1.2f, 1.2f}, {0.55f, 0.42f, 0.25f, 1.0f});
    AddSolidBlock("Crate (1)", {-2.5f, 0.5f, 9.0f}, {1.0f, 1.0f, 1.0f}, {0.5f, 0.38f, 0.22f, 1.0f});
    AddSolidBlock("Wall", {0.0f, 1.5f, 16.0f}, {14.0f, 3.0f, 0.5f}, {0.62f, 0.6f, 0.55f, 1.0f});
    AddSolidBlock("Post", {-5.0f, 1.2f, 12.0f}, {0.4f, 2.4f, 0.4f}, {0.3f, 0.3f, 0.34f, 1.0f});
    engine::Instantiate(PlayerRigPath, nullptr)->GetTransform()->SetPosition({0.0f, 0.1f, 0.0f});
}

void RegisterCombatRange()
{
    engine::SceneRegistry::Register("CombatRange", 24, [](engine::Scene&) { BuildCombatRange(); });
}

}  // namespace content
