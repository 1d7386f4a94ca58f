#include "content/ContentParts.h"
#include "content/scenes/KeepAlive.h"
#include "content/ui/Layout.h"
#include "content/ui/UISprites.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "game/framework/save/SaveManager.h"
#include "game/framework/state/MediumManager.h"
#include "game/services/AdsManager.h"
#include "game/services/LogServerManager.h"
#include "game/services/Ping.h"

namespace content {

// The first scene: the managers that live for the run, and the loading screen that brings up the menu.
void RegisterStartScene()
{
    engine::SceneRegistry::Register("Start", 0, [](engine::Scene&) {
        engine::SceneObject* saveManager = engine::SceneObject::Create("SaveManager");
        saveManager->AddComponent<KeepAlive>();
        saveManager->AddComponent<game::SaveManager>();
        engine::SceneObject* medium = engine::SceneObject::Create("MediumManager");
        medium->AddComponent<KeepAlive>();
        medium->AddComponent<game::MediumManager>()->SwitchSpriteList = SwitchSprites();
        engine::SceneObject::Create("AdsManager")->AddComponent<game::AdsManager>();
        // Named as the deep-link plugin addresses it; its own start-up keeps it for the run.
        engine::SceneObject::Create("LogServerManager")->AddComponent<game::LogServerManager>();
        engine::SceneObject* gate = engine::SceneObject::Create("Ping");
        gate->AddComponent<KeepAlive>();
        gate->AddComponent<game::Ping>();
        engine::SceneObject* canvas = BuildUICanvas();
        engine::Instantiate("Prefabs/UI/Panel/UILoadingPanel", canvas->GetTransform()->Find("StackPanel"))
            ->SetName("UILoadingPanel");
    });
}

}  // namespace content
