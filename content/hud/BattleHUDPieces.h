#pragma once

namespace engine {
class SceneObject;
}

namespace game {
class BattleHUD;
}

// The battle HUD's instruments, each built into the HUD's layer by its own file.
namespace content::BattleHUDPieces {

// Top right: the feed's parent with its row template (child 0) of three layouts.
void KillFeed(engine::SceneObject& hud, game::BattleHUD& view);
// Top left: the mini-map.
void MiniMap(engine::SceneObject& hud);
// The battle royale's bag with its pickup tips and bag-full notice, and its bonus list under the mini-map.
void ChickenBag(engine::SceneObject& hud);
void ChickenProps(engine::SceneObject& hud);

}  // namespace content::BattleHUDPieces
