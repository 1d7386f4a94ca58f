#include "content/hud/SettingsContent.h"

#include "content/ContentParts.h"

namespace content {

// The settings panel, the graphics options screen with its scene, and the scene effects.
void RegisterSettingsContent()
{
    RegisterSettingPanel();
    RegisterSnowShader();
    RegisterGraphicsOptionsScene();
    RegisterSceneEffectsScene();
    RegisterSettingPanelPreviewScene();
}

}  // namespace content
