#pragma once

namespace engine {
class SceneObject;
}

namespace game {

// Where the battle's screen layers live: the HUD and the touch controls are made at the scene's root; they move
// under the scene's "UICanvas" behind its panels, so that every panel covers them. A scene without that canvas
// gets them drawn on a canvas of their own.
namespace HudCanvas {

void PutBehindPanels(engine::SceneObject& layer);

}  // namespace HudCanvas
}  // namespace game
