/*
 * Steps UILoadingPanel through fixed frames and checks what it shows and when it lets the next
 * scene in. The fixture registers small scenes whose builders assemble a panel by hand, Enter
 * loads one and runs it to the panel's first Update, and the tests then advance time and read the
 * panel's fields directly. Targets and match settings travel through the GameManager and SaveData
 * singletons, so a test sets them before Enter. The scene load itself is _async, which may exist
 * long before the switch: allowSceneActivation holds it back until the bar, and in a match the
 * cards, are done.
 */
#include "game/framework/resources/UILoadingPanel.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Time.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/battle/GameManager.h"
#include "game/battle/SportPlayerInfo.h"
#include "game/framework/core/StartUpHalt.h"
#include "game/framework/resources/LoadingItem.h"
#include "game/framework/save/SaveData.h"
#include "engine/ui/Image.h"
#include "game/framework/resources/SceneNodePool.h"
#include "game/framework/state/MediumManager.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using engine::SceneObject;
using game::UILoadingPanel;

namespace {
// Wires the bar and the text, the two references that every test here relies on. Tests that need
// more, such as card rows or LoadObjects, add it inside the scene builder, so that it is in place
// before the panel's Start runs.
UILoadingPanel* BuildPanel()
{
    SceneObject* root = SceneObject::Create("UILoadingPanel");
    auto* panel = root->AddComponent<UILoadingPanel>();
    SceneObject* bar = SceneObject::Create("Slider");
    bar->GetTransform()->SetParent(root->GetTransform());
    auto* slider = bar->AddComponent<engine::Slider>();
    // With a range of 0 to 1 the slider reads as a fraction, so 42.125 percent becomes 0.42125 in
    // Bar().
    slider->SetMinValue(0.0f);
    slider->SetMaxValue(1.0f);
    panel->processBar = slider;
    SceneObject* percent = SceneObject::Create("Percent");
    percent->GetTransform()->SetParent(root->GetTransform());
    panel->text_Percent = percent->AddComponent<engine::Text>();
    return panel;
}

// Two rows of five cards, each with the bar image the fill tween drives.
void AddCardRows(UILoadingPanel& panel)
{
    SceneObject* match = SceneObject::Create("MatchPanel");
    // Starts hidden, so finding it active later proves that the panel switched it on.
    match->SetActive(false);
    panel._matchPanel = match;
    for (int side = 0; side < 2; ++side) {
        SceneObject* row = SceneObject::Create(side == 0 ? "Left" : "Right");
        auto* rect = row->AddComponent<engine::RectTransform>();
        rect->SetParent(match->GetTransform(), false);
        (side == 0 ? panel._leftRect : panel._rightRect) = rect;
        // Five cards exist whatever the team size, and the panel hides those it does not need.
        // Slot 0 of the left row becomes the player's own card.
        for (int i = 0; i < 5; ++i) {
            SceneObject* card = SceneObject::Create("Item" + std::to_string(i));
            card->GetTransform()->SetParent(rect, false);
            auto* item = card->AddComponent<game::LoadingItem>();
            SceneObject* bar = SceneObject::Create("Loading");
            bar->GetTransform()->SetParent(card->GetTransform(), false);
            item->_loadingImg = bar->AddComponent<engine::Image>();
            SceneObject* name = SceneObject::Create("Name");
            name->GetTransform()->SetParent(card->GetTransform(), false);
            item->_nameTxt = name->AddComponent<engine::Text>();
        }
    }
}

std::shared_ptr<game::SportPlayerInfo> Participant(const std::string& name)
{
    auto info = std::make_shared<game::SportPlayerInfo>();
    info->Name = name;
    info->Avatar = 3;
    info->Country = 7;
    return info;
}

class Loading : public testing_support::EngineFixture
{
protected:
    Loading()
    {
        // Both names build the same panel. The first letter picks the build index: Start gets 0
        // and LoadingScene gets 1.
        for (const char* name : {"Start", "LoadingScene"})
            engine::SceneRegistry::Register(name, name[0] == 'S' ? 0 : 1, [](engine::Scene&) { BuildPanel(); });
        engine::SceneRegistry::Register("界面", 2, [](engine::Scene&) { SceneObject::Create("Menu"); });
        engine::SceneRegistry::Register("Battle", 3, [](engine::Scene&) { SceneObject::Create("Level"); });
    }
    // The registry is static, so without this the scenes, including a LoadingScene replaced by a
    // test, would carry over into the next test.
    ~Loading() override { engine::SceneRegistry::Clear(); }

    // Loads `scene` and returns its panel once it has run its first frame.
    UILoadingPanel* Enter(const char* scene)
    {
        GetEngine().GetSceneManager().LoadScene(scene);
        RunFrames(2, 0.02f);  // the load, then the panel's Start and first Update
        auto* panel = engine::FindObjectOfType<UILoadingPanel>();
        // A fatal ASSERT needs a function returning void, so a missing panel is reported here and
        // the null pointer is still returned to the caller.
        EXPECT_NE(panel, nullptr);
        return panel;
    }
    std::string ActiveScene() { return GetEngine().GetSceneManager().GetActiveScene().GetName(); }
    float Bar(UILoadingPanel* panel) { return panel->processBar->GetValue(); }
};
}  // namespace

// Entering through Start runs the atlas loads ahead of the scene load. One frame on, the bar has
// moved but _async is still empty; ten frames later all ten items are counted and the load exists,
// barred from activating.
TEST_F(Loading, FirstSceneRegistersEveryAtlasThenLetsTheMenuInWhenTheBarIsFull)
{
    UILoadingPanel* panel = Enter("Start");
    EXPECT_EQ(panel->_totalCount, 10);
    EXPECT_EQ(engine::Time::TargetFrameRate(), 50);
    RunFrames(1, 0.02f);
    EXPECT_FALSE(panel->_async);
    EXPECT_GT(Bar(panel), 0.0f);  // paced before the scene load starts
    RunFrames(10, 0.02f);
    EXPECT_EQ(panel->_loadedCount, 10);
    ASSERT_TRUE(panel->_async);
    EXPECT_FALSE(panel->_async->allowSceneActivation);
    // Each under its name, loaded or not: the packed pictures come with the build, not with this test.
    for (const std::string_view name : game::SpriteAtlasNames)
        EXPECT_TRUE(game::MediumManager::Instance()->m_spriteAtlasDic.contains(name)) << name;

    // The bar may stand still but must not step back, so every frame is compared with the one
    // before. Activation is accepted only with the bar at 1.
    float lastBar = Bar(panel);
    bool switched = RunUntil(
        [&] {
            // Asked first because the panel is destroyed with its scene, and reading it after the
            // switch would follow a dead pointer.
            if (ActiveScene() == "界面") return true;
            EXPECT_GE(Bar(panel), lastBar);
            lastBar = Bar(panel);
            if (panel->_async->allowSceneActivation) {
                EXPECT_GE(Bar(panel), 1.0f);
            }
            return false;
        },
        300, 0.02f);
    EXPECT_TRUE(switched);
    EXPECT_FALSE(engine::FindObjectOfType<UILoadingPanel>());  // the panel went with its scene
}

// The halt is raised after Enter, when the load towards the menu is already under way, so it has
// to hold back a running load. The 300 frames are 6 s, more than the 237 frames within which the
// pacing test must reach the same menu.
TEST_F(Loading, AHaltedStartUpShowsWhyAndNeverLetsTheNextSceneIn)
{
    game::GameManager::Instance()->LoadingSceneName = "界面";
    UILoadingPanel* panel = Enter("LoadingScene");
    game::StartUpHalt::Raise("the static table Datas/GunData line 4, column 3: Firepower must be a number.");
    EXPECT_FALSE(RunUntil([&] { return ActiveScene() == "界面"; }, 300, 0.02f));
    // No switch has happened, so the panel is still alive and can be read.
    ASSERT_TRUE(panel->_async);
    EXPECT_FALSE(panel->_async->allowSceneActivation);
    EXPECT_NE(panel->text_Percent->text.find("Datas/GunData line 4, column 3"), std::string::npos)
        << panel->text_Percent->text;
}

// The frame counts follow from closing 8% of the distance to 100 per frame. After 35 frames
// 0.92^35, about 5.4%, is left, so nowProcess is near 94.6; after 36 frames about 4.97% is left
// and the 95 mark is passed.
TEST_F(Loading, PacingClosesEightPercentOfTheGapPerFrameAtFiftyFrames)
{
    game::GameManager::Instance()->LoadingSceneName = "界面";
    UILoadingPanel* panel = Enter("LoadingScene");
    ASSERT_TRUE(panel->_async);  // the menu skips the warm-up
    EXPECT_FALSE(panel->isLoadingSceneNodes);
    RunFrames(35, 0.02f);
    EXPECT_LT(panel->nowProcess, 95.0f);
    RunFrames(1, 0.02f);
    EXPECT_GE(panel->nowProcess, 95.0f);
    EXPECT_FLOAT_EQ(panel->beishu, 1.0f);
    // From 95 on, value does the filling. Its step per frame lies between 0.005 and 0.1 times
    // beishu, and the 1e-6 absorbs float rounding.
    const float before = panel->value;
    RunFrames(1, 0.02f);
    EXPECT_GE(panel->value - before, 0.005f);
    EXPECT_LE(panel->value - before, 0.1f + 1e-6f);
    EXPECT_TRUE(RunUntil([&] { return ActiveScene() == "界面"; }, 200, 0.02f));
}

// A single frame of 0.25 s carries nowProcess to exactly 95 while value is still 0, and leaves
// beishu at 0.4 instead of the 1 seen with even frames.
TEST_F(Loading, ALongFrameNearTheEndSlowsTheFinalFill)
{
    game::GameManager::Instance()->LoadingSceneName = "界面";
    UILoadingPanel* panel = Enter("LoadingScene");
    RunFrames(2, 0.02f);
    RunFrames(1, 0.25f);
    EXPECT_FLOAT_EQ(panel->nowProcess, 95.0f);
    EXPECT_FLOAT_EQ(panel->value, 0.0f);
    EXPECT_FLOAT_EQ(panel->beishu, 0.4f);
    // The largest step shrinks to 0.1 x 0.4 = 0.04 while the floor stays at 0.005. Five such
    // frames add 0.2 at most, far from a full bar, so the panel outlives the loop.
    for (int frame = 0; frame < 5; ++frame) {
        const float before = panel->value;
        RunFrames(1, 0.02f);
        EXPECT_GE(panel->value - before, 0.005f);
        EXPECT_LE(panel->value - before, 0.04f + 1e-6f);
    }
}

TEST_F(Loading, BattleLoadsWarmThePoolFirstAndTakeTheTargetByIndexWhenUnnamed)
{
    // Empty builders are enough, because only the pool key, the number of copies and their active
    // state are checked. The pool is keyed by the bare name, such as A, and not by the template
    // path.
    for (const char* name : {"A", "B", "C", "D", "E"})
        engine::TemplateRegistry::Register(std::string("Prefabs/Warm/") + name, [](SceneObject&) {});
    // Replaces the fixture's LoadingScene under the same name and index, which has to happen
    // before Enter loads it.
    engine::SceneRegistry::Register("LoadingScene", 1, [](engine::Scene&) {
        UILoadingPanel* panel = BuildPanel();
        for (const char* name : {"A", "B", "C", "D", "E"})
            panel->LoadObjects.push_back(engine::TemplateRegistry::Find(std::string("Prefabs/Warm/") + name));
    });
    game::GameManager::Instance()->LoadingSceneName = "";
    // Index 3 is Battle in the fixture, so arriving there shows that the index chose the target.
    game::GameManager::Instance()->LoadingSceneIndex = 3;
    UILoadingPanel* panel = Enter("LoadingScene");
    EXPECT_TRUE(panel->isLoadingSceneNodes);
    RunFor(0.48f, 0.02f);
    EXPECT_TRUE(panel->isLoadingSceneNodes);  // five waits of 0.1 s at least
    EXPECT_FALSE(panel->_async);
    ASSERT_TRUE(RunUntil([&] { return !panel->isLoadingSceneNodes; }, 100, 0.02f));

    const auto& pools = game::SceneNodePool::Instance()->ObjectPools;
    // The number of copies differs by template, 25 in all, and each copy has to wait inactive in
    // its pool.
    const std::pair<const char*, std::size_t> expected[] = {{"A", 1}, {"B", 2}, {"C", 2}, {"D", 10}, {"E", 10}};
    for (const auto& [name, count] : expected) {
        SCOPED_TRACE(name);
        const auto found = pools.find(name);
        ASSERT_NE(found, pools.end());
        EXPECT_EQ(found->second.size(), count);
        for (const auto& copy : found->second)
            EXPECT_FALSE(copy->IsActiveSelf());
    }
    EXPECT_TRUE(RunUntil([&] { return ActiveScene() == "Battle"; }, 300, 0.02f));
}

TEST_F(Loading, PercentageTextHasTwoDecimals)
{
    UILoadingPanel* panel = BuildPanel();
    // 42.125 is exact in binary, so this is a true tie: the expected 42.13 pins rounding away from
    // zero, where half-to-even formatting would give 42.12.
    panel->SetLoadingPercentage(42.125f);
    EXPECT_EQ(panel->text_Percent->text, "42.13%");
    EXPECT_FLOAT_EQ(Bar(panel), 0.42125f);
}

// A full bar is not enough in a match: activation has to wait for the cards as well. Each frame
// checks that rule until Battle becomes the active scene.
TEST_F(Loading, MatchViewHoldsTheSwitchUntilEveryOpponentCardHasFilled)
{
    engine::SceneRegistry::Register("LoadingScene", 1, [](engine::Scene&) { AddCardRows(*BuildPanel()); });
    game::GameManager* game = game::GameManager::Instance();
    game->LoadingSceneName = "Battle";
    game->IsRankMatching = true;
    game::SaveData::Instance().MatchPlayerCountIndex = 0;  // three a side
    game::SaveData::Instance().PlayerData.PlayerName = "Me";
    for (int i = 0; i < 5; ++i) {
        // Five names are offered per side although three play. Slot 0 on the left takes the saved
        // PlayerName, so it reads Me and not Ally0.
        game->OneSportPlayerList.push_back(Participant("Ally" + std::to_string(i)));
        game->TwoSportPlayerList.push_back(Participant("Foe" + std::to_string(i)));
    }
    UILoadingPanel* panel = Enter("LoadingScene");
    ASSERT_TRUE(panel->_isMatchLoading);
    EXPECT_TRUE(panel->_matchPanel->IsActiveSelf());
    ASSERT_EQ(panel->_leftLoadingItems.size(), 5u);
    EXPECT_EQ(panel->_playerItem.Get(), panel->_leftLoadingItems[0].Get());
    EXPECT_EQ(panel->_leftLoadingItems[0]->_nameTxt->text, "Me");
    EXPECT_TRUE(panel->_leftLoadingItems[0]->_isFinished);  // the player's card follows the bar instead
    EXPECT_EQ(panel->_leftLoadingItems[1]->_nameTxt->text, "Ally1");
    EXPECT_EQ(panel->_rightLoadingItems[4]->_nameTxt->text, "Foe4");
    for (std::size_t a = 0; a < 5; ++a) {
        EXPECT_EQ(panel->_leftLoadingItems[a]->GetSceneObject()->IsActiveSelf(), a < 3) << a;
        EXPECT_EQ(panel->_rightLoadingItems[a]->GetSceneObject()->IsActiveSelf(), a < 3) << a;
    }

    // The bar fills in under a second at fifty frames; the cards take one to three.
    bool heldWhileFull = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (ActiveScene() == "Battle") return true;
            // Hidden cards count too, so slots 3 and 4 must also report finished by the time
            // activation is allowed.
            bool cardsDone = true;
            for (const auto* cards : {&panel->_leftLoadingItems, &panel->_rightLoadingItems})
                for (const auto& card : *cards)
                    cardsDone = cardsDone && card->_isFinished;
            if (panel->_async && panel->_async->allowSceneActivation) {
                EXPECT_TRUE(cardsDone);
            }
            // Proves that the hold really occurred. Without it the test would also pass if the
            // cards finished before the bar.
            if (panel->nowProcess == 100.0f && !cardsDone) heldWhileFull = true;
            if (panel->nowProcess == 100.0f) {
                EXPECT_FLOAT_EQ(panel->_playerItem->_loadingImg->fillAmount, Bar(panel));
            }
            return false;
        },
        400, 0.02f));
    EXPECT_TRUE(heldWhileFull);
}

TEST_F(Loading, OneOnOneShowsOnlyThePlayerAndTheOpponent)
{
    engine::SceneRegistry::Register("LoadingScene", 1, [](engine::Scene&) { AddCardRows(*BuildPanel()); });
    game::GameManager* game = game::GameManager::Instance();
    game->LoadingSceneName = "Battle";
    game->IsRankMatching = false;
    // Outside ranked matching the opponent comes from FightPlayerInfo, and the two player lists
    // are left alone. Slot 0 on the right is still filling on entry, so the switch has a card to
    // wait for.
    game->FightPlayerInfo = Participant("Rival");
    game::SaveData::Instance().GameEnum = 6;
    UILoadingPanel* panel = Enter("LoadingScene");
    ASSERT_TRUE(panel->_isMatchLoading);
    EXPECT_EQ(panel->_rightLoadingItems[0]->_nameTxt->text, "Rival");
    EXPECT_FALSE(panel->_rightLoadingItems[0]->_isFinished);
    for (std::size_t a = 1; a < 5; ++a) {
        EXPECT_FALSE(panel->_leftLoadingItems[a]->GetSceneObject()->IsActiveSelf());
        EXPECT_FALSE(panel->_rightLoadingItems[a]->GetSceneObject()->IsActiveSelf());
    }
    EXPECT_TRUE(RunUntil([&] { return ActiveScene() == "Battle"; }, 400, 0.02f));
}
