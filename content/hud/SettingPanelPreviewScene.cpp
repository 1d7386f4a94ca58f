#include "content/hud/SettingsContent.h"
#include "content/ui/Layout.h"
#include "content/ui/UISprites.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/framework/save/SaveManager.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/UIManager.h"

namespace content {
namespace {
// Opens the settings panel on the scene's first frame, once the facade has read its tables.
class OpenSettingPanel final : public engine::Behaviour
{
protected:
    void Start() override { game::UIManager::Instance()->PushPanel(game::UIPanelType::UISettingPanel); }
};

void BuildPreview(engine::Scene&)
{
    engine::SceneObject* camera = engine::SceneObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    auto* view = camera->AddComponent<engine::Camera>();
    view->clearFlags = engine::CameraClearFlags::SolidColor;
    view->backgroundColor = engine::Color{0.09f, 0.12f, 0.16f, 1.0f};
    engine::SceneObject::Create("SaveManager")->AddComponent<game::SaveManager>();
    engine::SceneObject::Create("MediumManager")->AddComponent<game::MediumManager>()->SwitchSpriteList =
        SwitchSprites();
    BuildUICanvas();
    engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::SceneObject::Create("OpenSettingPanel")->AddComponent<OpenSettingPanel>();
}
}  // namespace

// A developer scene showing the settings panel alone, in the language of the save.
void RegisterSettingPanelPreviewScene() { engine::SceneRegistry::Register("SettingPanel", 32, &BuildPreview); }

}  // namespace content
