/*
 * Compares the network state on each gated frame with the one remembered in tet, and acts on the
 * difference. An offline frame clears tet, stops the battle and puts up the panel; the first
 * online frame after that loads the menu scene.
 */
#include "game/services/Ping.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Reachability.h"
#include "engine/ui/GUILayout.h"
#include "game/battle/InitGameManager.h"
#include "game/framework/ui/UIManager.h"
#include "game/framework/ui/UIPanelType.h"
#include "game/services/UIPINGPanle.h"

namespace game {

namespace {
constexpr const char* MenuScene = "界面";

bool IsUngatedScene(const std::string& name) { return name == "Start" || name == "LoadingScene"; }
}  // namespace

void Ping::Update()
{
    const std::string& scene = engine::Engine::Current().GetSceneManager().GetActiveScene().GetName();
    if (IsUngatedScene(scene)) return;
    if (engine::Reachability::Current() != engine::NetworkReachability::NotReachable) {
        if (!tet) {
            // Set before the load, so the next online frames don't request the scene again.
            tet = true;
            UIManager::Instance()->LoadScene(MenuScene);
        }
        return;
    }
    GoOffline();
}

void Ping::OnGUI()
{
    // An empty label would only reserve a blank line.
    if (!S.empty()) engine::GUILayout::Label(S);
}

void Ping::GoOffline()
{
    tet = false;
    // Repeated on every offline frame; after the first it changes nothing.
    if (InitGameManager* battle = InitGameManager::Instance()) battle->StopPing();
    UIManager* panels = UIManager::Instance();
    // Tests the top panel, so repeated offline frames don't stack copies. An empty peek fails the
    // cast and pushes the panel.
    if (!dynamic_cast<UIPINGPanle*>(panels->GetPeek())) panels->PushPanel(UIPanelType::PINGPanel);
}

}  // namespace game
