#include "content/hud/HudContent.h"
#include "content/ui/Layout.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/BattleDataModel.h"
#include "game/battle/GameManager.h"
#include "game/framework/save/SaveManager.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/UIManager.h"
#include "game/hud/UICompletePanel.h"

namespace content {
namespace {

// Opens the result panel of a won battle of seven kills on the scene's first frame.
class OpenResultPanel final : public engine::Behaviour
{
protected:
    void Start() override
    {
        game::GameManager::Instance()->IsWin = true;
        game::UIManager* ui = game::UIManager::Instance();
        ui->PushPanel(game::UIPanelType::UICompletePanel);
        if (auto* panel = dynamic_cast<game::UICompletePanel*>(ui->GetUI(game::UIPanelType::UICompletePanel)))
            panel->battleData->SetPlayerKIllCount(7);  // read at the end of this frame
    }
};

void BuildPreview(engine::Scene&)
{
    engine::SceneObject* camera = engine::SceneObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    auto* view = camera->AddComponent<engine::Camera>();
    view->clearFlags = engine::CameraClearFlags::SolidColor;
    view->backgroundColor = engine::Color{0.2f, 0.24f, 0.28f, 1.0f};
    engine::SceneObject::Create("SaveManager")->AddComponent<game::SaveManager>();
    engine::SceneObject::Create("MediumManager")->AddComponent<game::MediumManager>();
    BuildUICanvas();
    engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::SceneObject::Create("OpenResultPanel")->AddComponent<OpenResultPanel>();
}
}  // namespace

// A developer scene showing the result panel of a won battle alone; it adds the battle to the save like a real one.
void RegisterResultPanelPreviewScene() { engine::SceneRegistry::Register("BattleResult", 33, &BuildPreview); }

}  // namespace content
