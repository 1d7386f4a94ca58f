/*
 * Loads the menu scene from the registered content, then shows and dismisses the game's panels and
 * tips and checks that the sound templates start silent. Panels are measured against the stack
 * depth read before the first push: a closed panel must bring it back to that value, and tips must
 * leave it unchanged. The fixture's log catches template errors that the pointer checks would not
 * reveal.
 */
#include "content/ContentRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "game/battle/GameManager.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/ui/UIManager.h"
#include "game/framework/ui/UIPanelType.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>

using game::UIManager;
using game::UIPanelType;

namespace {
class Templates : public testing_support::EngineFixture
{
protected:
    Templates()
    {
        // Scenes are loaded by name, so the content has to be registered before LoadScene.
        content::RegisterContent();
        game::SaveData::Instance().ShowRateLevel = 1000;  // no rate prompt over the panels under test
        GetEngine().GetSceneManager().LoadScene("界面");
        RunFrames(2);  // the scene, then the frame's first show
    }
    // The registry is static and would otherwise carry its scenes over into the next test.
    ~Templates() override { engine::SceneRegistry::Clear(); }

    // Tips are shown with PushTips, so the stack test skips them. The same four types are listed
    // in EveryTipShowsBesideTheStack; a new tip belongs in both places.
    static bool IsTip(UIPanelType type)
    {
        return type == UIPanelType::TipsPanel || type == UIPanelType::PowerTipsPanel ||
               type == UIPanelType::FightTipsPanel || type == UIPanelType::LightTipsPanel;
    }
    static bool IsScenePanel(UIPanelType type)
    {
        return type == UIPanelType::UIMainPanel || type == UIPanelType::UILoadingPanel;
    }
};
}  // namespace

TEST_F(Templates, EveryStackPanelOpensOnTopAndClosesItself)
{
    UIManager* manager = UIManager::Instance();
    const std::size_t frameDepth = manager->StackDepth();  // the menu frame's home tab
    // Relies on the panel types being numbered from 0 without gaps.
    for (int id = 0; id < game::UIPanelTypeCount; ++id) {
        const auto type = static_cast<UIPanelType>(id);
        const std::string name(game::ToString(type));
        SCOPED_TRACE(name);
        // Comes before the skip, so tips and scene panels must have a template too.
        ASSERT_NE(engine::TemplateRegistry::Find("Prefabs/UI/Panel/" + name), nullptr);
        if (IsTip(type) || IsScenePanel(type)) continue;
        manager->PushPanel(type);
        RunFrames(1);
        ASSERT_NE(manager->GetUI(type), nullptr);
        ASSERT_EQ(manager->GetTopObj(), manager->GetUI(type));
        EXPECT_EQ(manager->GetTopObj()->GetTransform()->GetParent(), manager->CanvasTransform());
        // The depth is read without running a frame in between, so closing must pop the stack at
        // once: from depth n + 1 straight back to n.
        manager->GetTopObj()->ClosePanel();
        EXPECT_EQ(manager->StackDepth(), frameDepth);
    }
    EXPECT_FALSE(log.HasError("Prefabs/UI/Panel/"));
}

TEST_F(Templates, EveryTipShowsBesideTheStack)
{
    UIManager* manager = UIManager::Instance();
    const std::size_t frameDepth = manager->StackDepth();
    game::GameManager::Instance()->RoundCount = 2;  // a later arena stage: the match-start tip waits for its button
    for (const UIPanelType type : {UIPanelType::TipsPanel, UIPanelType::PowerTipsPanel, UIPanelType::FightTipsPanel,
                                   UIPanelType::LightTipsPanel}) {
        SCOPED_TRACE(std::string(game::ToString(type)));
        manager->PushTips(type, nullptr, false);
        ASSERT_NE(manager->GetUI(type), nullptr);
        EXPECT_TRUE(manager->GetUI(type)->GetSceneObject()->IsActiveInHierarchy());
    }
    RunFor(3.0f);
    EXPECT_EQ(manager->StackDepth(), frameDepth);
    manager->PopTips();
    // GetUI still returns the tip here: popping hides it and keeps the object. IsActiveSelf reads
    // the tip's own flag, so an inactive parent cannot pass for a popped tip.
    EXPECT_FALSE(manager->GetUI(UIPanelType::TipsPanel)->GetSceneObject()->IsActiveSelf());
}

TEST_F(Templates, SoundSourcesDoNotPlayOnTheirOwn)
{
    for (const char* path : {"Prefabs/Sound/EffectClip", "Prefabs/Sound/BgmClip"}) {
        SCOPED_TRACE(path);
        engine::SceneObject* copy = engine::Instantiate(path);
        auto* source = copy->GetComponent<engine::AudioSource>();
        ASSERT_NE(source, nullptr);
        EXPECT_FALSE(source->IsPlayOnAwake());
        EXPECT_FALSE(source->IsPlaying());
    }
    // The counterpart to the silent templates: music plays once the manager is asked for it.
    game::AudioManager::Instance()->ChangeBgm(game::AudioType::mainbgm);
    EXPECT_TRUE(game::AudioManager::Instance()->bgm->IsPlaying());
    EXPECT_FALSE(log.HasError("Prefabs/Sound"));
}
