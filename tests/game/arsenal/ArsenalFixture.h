/*
 * Brings up the menu scene for the arsenal tests and gives them short ways to the save, the open
 * panel and its cards. The constructor registers content, loads the scene and then listens for
 * tips, which collect in one vector for the test to read. Tests call Open first and pass the panel
 * it returns to CardOf, while Save, Player and Gun reach the one shared save directly.
 */
#pragma once
#include "content/ContentRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/framework/core/CallBack.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/UIManager.h"
#include "game/menus/arsenal/GunUpgradeRules.h"
#include "game/menus/arsenal/UIWeaponPanel.h"
#include "tests/support/EngineFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace arsenal_test {
using game::UIPanelType;

// The menu scene with a first-run save (guns 1, 2 and 3 owned; 1 main, 2 sub) and the arsenal opened.
class ArsenalFixture : public testing_support::EngineFixture
{
protected:
    ArsenalFixture()
    {
        content::RegisterContent();
        game::MediumManager::Instance();
        // Frames run before the scene is loaded and again after it, so that the scene is up before
        // a test touches its panels.
        RunFrames(1);
        GetEngine().GetSceneManager().LoadScene("界面");
        RunFrames(2);
        game::EventCenter::AddListener(game::EventTypeEnum::ShowTips,
                                       game::CallBack<std::string>(this, &ArsenalFixture::OnTip));
    }
    ~ArsenalFixture() override
    {
        // The callback is built again from the same object and method to match the one added. Left
        // on the bus, it would point to a destroyed fixture.
        game::EventCenter::RemoveListener(game::EventTypeEnum::ShowTips,
                                          game::CallBack<std::string>(this, &ArsenalFixture::OnTip));
        engine::SceneRegistry::Clear();
    }
    void OnTip(std::string key) { tips.push_back(std::move(key)); }

    // Null if the panel is missing or of another type, so a test that can't rely on it checks the
    // result first.
    game::UIWeaponPanel* Open()
    {
        game::UIManager::Instance()->PushPanel(UIPanelType::UIWeaponPanel);
        RunFrames(2);
        return dynamic_cast<game::UIWeaponPanel*>(game::UIManager::Instance()->GetUI(UIPanelType::UIWeaponPanel));
    }
    game::SaveData& Save() { return game::SaveData::Instance(); }
    game::PlayerData& Player() { return Save().PlayerData; }
    std::shared_ptr<game::SaveGunData> Gun(int id) { return game::GunUpgradeRules::SavedGun(Save(), id); }
    game::WeaponItem* CardOf(game::UIWeaponPanel& panel, int id)
    {
        // Looks cards up by gun id because their positions change with ownership; empty entries
        // are passed over.
        for (const auto& card : panel.weaponItems)
            if (card && card->GunID == id) return card.Get();
        return nullptr;
    }
    // An empty string stands for no open panel, so comparisons need no separate check.
    std::string Top() { return game::UIManager::Instance()->GetTopPanel().value_or(std::string()); }

    std::vector<std::string> tips;
};

}  // namespace arsenal_test
