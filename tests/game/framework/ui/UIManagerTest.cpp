/*
 * Pins down how UIManager stacks, names and closes panels, and what it hands over on a scene
 * change. RecordingPanel writes its callbacks to a journal, so the tests can compare their exact
 * order as well as the state of the stack. Panel callbacks run inside the push or pop itself,
 * while Start waits for the next frame. Names matter throughout: the first panel of a scene keeps
 * the "(Clone)" ending, later ones do not, and a pop works only with the exact name of the top
 * panel.
 */
#include "game/framework/ui/UIManager.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "game/battle/GameManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Journal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using engine::SceneObject;
using game::UIManager;
using game::UIPanelType;
using testing::ElementsAre;

namespace {
// Records the panel calls and its Start, to pin their order.
class RecordingPanel : public game::UIBase
{
public:
    testing_support::Journal* journal = testing_support::Journal::active;
    void OnEnter() override { Record("OnEnter"); }
    void OnPause() override { Record("OnPause"); }
    void OnResume() override { Record("OnResume"); }
    void OnExit() override { Record("OnExit"); }

protected:
    void Start() override { Record("Start"); }

private:
    void Record(const char* what)
    {
        // Writes only while the journal seen at construction is still the active one. A panel can
        // outlive the fixture's journal, which is destroyed before the engine in the base class,
        // and must not write to it then.
        if (journal && journal == testing_support::Journal::active) journal->Add(GetSceneObject()->GetName(), what);
    }
};

void BuildMenuCanvas()
{
    SceneObject* canvas = SceneObject::Create("UICanvas");
    SceneObject::Create("StackPanel")->GetTransform()->SetParent(canvas->GetTransform());
}

class Panels : public testing_support::EngineFixture
{
protected:
    Panels()
    {
        // UIRankPanel is left out on purpose of the missing-template test, which needs a kind with
        // no template.
        for (const char* kind : {"UIShopPanel", "UISkillPanel", "TipsPanel"})
            engine::TemplateRegistry::Register(std::string("Prefabs/UI/Panel/") + kind,
                                               [](SceneObject& root) { root.AddComponent<RecordingPanel>(); });
        engine::SceneRegistry::Register("LoadingScene", 2, [](engine::Scene&) { BuildMenuCanvas(); });
        BuildMenuCanvas();
    }
    ~Panels() override { engine::SceneRegistry::Clear(); }
    // Initialised before the constructor body runs, so the manager is fetched while the canvas
    // does not exist yet.
    UIManager* manager = UIManager::Instance();
    testing_support::Journal journal;
};
}  // namespace

TEST_F(Panels, PushPausesTheTopEntersBeforeStartAndPopResumes)
{
    manager->PushPanel(UIPanelType::UIShopPanel);  // first of the scene: keeps its copy name
    manager->PushPanel(UIPanelType::UISkillPanel);
    RunFrames(1);
    EXPECT_THAT(journal.entries, ElementsAre("UIShopPanel(Clone).OnEnter", "UIShopPanel(Clone).OnPause",
                                             "UISkillPanel.OnEnter", "UIShopPanel(Clone).Start", "UISkillPanel.Start"));
    journal.Clear();
    manager->PopPanel("UISkillPanel");
    EXPECT_THAT(journal.entries, ElementsAre("UISkillPanel.OnExit", "UIShopPanel(Clone).OnResume"));
    // GetUI still finds the popped panel: closing switches it off and keeps it for the next push.
    EXPECT_FALSE(manager->GetUI(UIPanelType::UISkillPanel)->GetSceneObject()->IsActiveSelf());
    EXPECT_TRUE(manager->GetUI(UIPanelType::UIShopPanel)->GetSceneObject()->IsActiveSelf());
    EXPECT_EQ(manager->GetTopPanel(), "UIShopPanel(Clone)");
}

TEST_F(Panels, PopWithAnotherNameChangesNothing)
{
    manager->PushPanel(UIPanelType::UIShopPanel);
    manager->PushPanel(UIPanelType::UISkillPanel);
    journal.Clear();
    manager->PopPanel("UIShopPanel(Clone)");  // lower in the stack
    // Matches no panel at all, since the first one is called "UIShopPanel(Clone)".
    manager->PopPanel("UIShopPanel");
    EXPECT_TRUE(journal.entries.empty());
    EXPECT_EQ(manager->StackDepth(), 2u);
}

TEST_F(Panels, FirstPanelClosesOnlyThroughItsOwnName)
{
    manager->PushPanel(UIPanelType::UIShopPanel);
    manager->PopPanel("UIShopPanel");
    EXPECT_EQ(manager->StackDepth(), 1u);
    // ClosePanel gets through where the plain kind name above did not, because the panel closes
    // under its real name.
    manager->GetTopObj()->ClosePanel();
    EXPECT_EQ(manager->StackDepth(), 0u);
    EXPECT_EQ(manager->GetTopPanel(), std::nullopt);
}

// Both entries refer to the one panel kept for this kind. Popping the upper entry switches that
// object off, so the entry now on top has the right name but is inactive.
TEST_F(Panels, PushingTheTopKindAgainStacksItTwice)
{
    manager->PushPanel(UIPanelType::UIShopPanel);
    manager->PushPanel(UIPanelType::UISkillPanel);
    manager->PushPanel(UIPanelType::UISkillPanel);
    EXPECT_EQ(manager->StackDepth(), 3u);
    manager->PopPanel("UISkillPanel");
    EXPECT_EQ(manager->GetTopPanel(), "UISkillPanel");
    EXPECT_FALSE(manager->GetTopObj()->GetSceneObject()->IsActiveSelf());
}

TEST_F(Panels, TipShownTwiceIsEnteredTwiceAndStaysOffTheStack)
{
    manager->PushTips(UIPanelType::TipsPanel, nullptr, false);
    manager->PushTips(UIPanelType::TipsPanel, nullptr, false);
    // One OnEnter per push and nothing else: no frame runs, so Start is not recorded.
    EXPECT_EQ(journal.entries.size(), 2u);
    EXPECT_EQ(manager->StackDepth(), 0u);
}

TEST_F(Panels, MissingTemplateLogsAndThrowsOnEveryPush)
{
    EXPECT_THROW(manager->PushPanel(UIPanelType::UIRankPanel), engine::MissingReferenceError);
    EXPECT_THROW(manager->PushPanel(UIPanelType::UIRankPanel), engine::MissingReferenceError);
    // Two pushes throw, yet the error is expected in the log just once.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Prefabs/UI/Panel/UIRankPanel"), 1);
}

TEST_F(Panels, SceneChangeGoesThroughTheLoadingSceneAndRecordsTheTarget)
{
    manager->PushPanel(UIPanelType::UIShopPanel);
    game::GameManager::Instance()->IsStart = true;
    // Neither call is followed by a frame, so both targets are recorded before any scene loads.
    // The later call by name leaves the index 5 in place.
    manager->LoadScene(5);
    manager->LoadScene("界面");
    EXPECT_EQ(manager->StackDepth(), 0u);
    EXPECT_FALSE(game::GameManager::Instance()->IsStart);
    EXPECT_EQ(game::GameManager::Instance()->LoadingSceneName, "界面");
    EXPECT_EQ(game::GameManager::Instance()->LoadingSceneIndex, 5);
    RunFrames(1);
    EXPECT_EQ(GetEngine().GetSceneManager().GetActiveScene().GetName(), "LoadingScene");
    EXPECT_EQ(UIManager::Instance(), manager);      // survives
    manager->PushPanel(UIPanelType::UISkillPanel);  // a fresh scene: the cached parent is found again
    // The "(Clone)" ending is back because this is again the first panel of its scene.
    EXPECT_EQ(manager->GetTopPanel(), "UISkillPanel(Clone)");
}

// The checks fall at 0.4 s and 0.6 s, on either side of the 0.5 s delay.
TEST_F(Panels, DelayedPushWaitsForGameTime)
{
    manager->PushPanel(UIPanelType::UIShopPanel, 0.5f);
    RunFor(0.4f, 0.1f);
    EXPECT_EQ(manager->StackDepth(), 0u);
    RunFor(0.2f, 0.1f);
    EXPECT_EQ(manager->StackDepth(), 1u);
    EXPECT_TRUE(log.HasInfo("UIShopPanel"));
}
