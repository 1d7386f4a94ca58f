#pragma once

namespace engine {
class SceneObject;
}

namespace game {
class SettingsMenu;
}

namespace content {

void RegisterSettingPanel();
void RegisterSnowShader();
void RegisterGraphicsOptionsScene();
void RegisterSceneEffectsScene();
void RegisterSettingPanelPreviewScene();

// The graphics options screen on a canvas: eighteen labelled lists bound to their change operations, the
// device name and a button that hides the screen. Returns the screen's SettingsMenu.
game::SettingsMenu* BuildGraphicsOptionsScreen(engine::SceneObject& canvas);

}  // namespace content
