/*
 * Tests the profile panel, where the player picks an avatar and a flag and edits the name. The
 * fixture loads the menu scene, gives the player a known name and records the three profile
 * events, so each test can compare the save, the panel and what was announced. Open goes through
 * the main panel's avatar button and keeps the result in a member the tests read. Saving and going
 * back both store the name, but only saving announces it.
 */
#include "content/ContentRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/PointerSource.h"
#include "engine/ui/UISystem.h"
#include "game/framework/core/CallBack.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/UIManager.h"
#include "game/menus/arsenal/UIAvatarPanel.h"
#include "game/menus/progression/UIMainPanel.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {
using game::EventTypeEnum;
using game::UIAvatarPanel;

// The menu scene with the profile opened from the frame's avatar button; the bus's profile events are recorded.
class AvatarPanelTest : public testing_support::EngineFixture
{
protected:
    AvatarPanelTest()
    {
        content::RegisterContent();
        game::MediumManager::Instance();
        RunFrames(1);
        GetEngine().GetSceneManager().LoadScene("界面");
        RunFrames(2);
        // A fixed starting name, which refused input must leave in place.
        Player().PlayerName = "Old";
        game::EventCenter::AddListener(EventTypeEnum::SetPlayerAvatar,
                                       game::CallBack<int>(this, &AvatarPanelTest::OnAvatar));
        game::EventCenter::AddListener(EventTypeEnum::SetPlayerFlag,
                                       game::CallBack<int>(this, &AvatarPanelTest::OnFlag));
        game::EventCenter::AddListener(EventTypeEnum::FreshPlayerName,
                                       game::CallBack<>(this, &AvatarPanelTest::OnName));
    }
    ~AvatarPanelTest() override
    {
        // Every listener added above is taken off again, because each one points to this object.
        game::EventCenter::RemoveListener(EventTypeEnum::SetPlayerAvatar,
                                          game::CallBack<int>(this, &AvatarPanelTest::OnAvatar));
        game::EventCenter::RemoveListener(EventTypeEnum::SetPlayerFlag,
                                          game::CallBack<int>(this, &AvatarPanelTest::OnFlag));
        game::EventCenter::RemoveListener(EventTypeEnum::FreshPlayerName,
                                          game::CallBack<>(this, &AvatarPanelTest::OnName));
        engine::SceneRegistry::Clear();
    }
    void OnAvatar(int id) { avatars.push_back(id); }
    void OnFlag(int id) { flags.push_back(id); }
    void OnName() { ++names; }

    UIAvatarPanel* Open()
    {
        // Needs the main panel that the scene load creates. The new panel is ready to read only
        // after the frames below.
        game::UIMainPanel::Instance->btn_Avatar->onClick.Invoke();
        RunFrames(2);
        panel = dynamic_cast<UIAvatarPanel*>(game::UIManager::Instance()->GetUI(game::UIPanelType::UIAvatarPanel));
        return panel;
    }
    static game::PlayerData& Player() { return game::SaveData::Instance().PlayerData; }
    static std::string Top() { return game::UIManager::Instance()->GetTopPanel().value_or(""); }

    UIAvatarPanel* panel = nullptr;
    std::vector<int> avatars, flags;
    int names = 0;
};

TEST_F(AvatarPanelTest, OpensWithEveryAvatarAndFlagTheCurrentOnesMarkedAndTheNameInTheField)
{
    // Set before opening, so the panel has to pick the marks up from the save.
    Player().PlayerAvatar = 5;
    Player().PlayerFlag = 42;
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Top(), "UIAvatarPanel");
    ASSERT_EQ(panel->avatarItems.size(), 24u);
    ASSERT_EQ(panel->flagItems.size(), 42u);
    EXPECT_EQ(panel->AvatarContent->GetTransform()->GetChildCount(), 24);
    // Ids start at 1 and follow the position: avatar 5 is at index 4 and flag 42, the last, at
    // index 41.
    EXPECT_EQ(panel->avatarItems[4].id, 5);
    EXPECT_TRUE(panel->avatarItems[4].select->IsActiveSelf());
    EXPECT_FALSE(panel->avatarItems[0].select->IsActiveSelf());
    EXPECT_TRUE(panel->flagItems[41].select->IsActiveSelf());
    EXPECT_EQ(panel->NameInput->GetText(), "Old");
}

TEST_F(AvatarPanelTest, ANewChoiceIsSavedMarkedAndAnnouncedOnceAndTheChosenOneChangesNothing)
{
    Open();
    // Avatars and flags go through the same steps, each with its own list, event record and saved
    // value.
    for (const bool avatar : {true, false}) {
        auto& items = avatar ? panel->avatarItems : panel->flagItems;
        const std::vector<int>& heard = avatar ? avatars : flags;
        // References, not copies: they are bound before the click and must show what it changes.
        const int& saved = avatar ? Player().PlayerAvatar : Player().PlayerFlag;
        items[6].click->onClick.Invoke();
        EXPECT_EQ(saved, 7);
        EXPECT_TRUE(items[6].select->IsActiveSelf());
        EXPECT_FALSE(items[0].select->IsActiveSelf());
        // The second press is on the item already chosen. A second event would make the record {7,
        // 7}.
        items[6].click->onClick.Invoke();
        EXPECT_EQ(heard, std::vector<int>{7}) << avatar;
    }
}

TEST_F(AvatarPanelTest, SavingKeepsATrimmedNameAndRefusesABlankOne)
{
    const struct
    {
        const char* typed;
        const char* kept;
        bool closes;
    } table[] = {
        {"Ace", "Ace", true},
        {"  Ace  ", "Ace", true},
        {"", "Old", false},
        {"    ", "Old", false},
        {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOP", true},
        {"钢铁部落的第一名玩家来自遥远的北方城市", "钢铁部落的第一名玩家来自遥远的北", true},
    };
    for (const auto& row : table) {
        // Name and counter are set back for every row, so a name saved by one row can't pass for
        // the result of the next.
        Player().PlayerName = "Old";
        names = 0;
        Open();
        panel->NameInput->SetText(row.typed);
        panel->btn_Save->onClick.Invoke();
        RunFrames(1);
        EXPECT_EQ(Player().PlayerName, row.kept) << row.typed;
        EXPECT_EQ(Top() != "UIAvatarPanel", row.closes) << row.typed;
        EXPECT_EQ(names, row.closes ? 1 : 0) << row.typed;
        // A refusal leaves the panel open and puts the old name back in the field. The test closes
        // it here so the next row can open it anew.
        if (!row.closes) {
            EXPECT_EQ(panel->NameInput->GetText(), "Old");
            panel->btn_Close->onClick.Invoke();
            RunFrames(1);
        }
    }
    // The main panel shows the name of the last row, which shows that it took in the announcement.
    EXPECT_EQ(game::UIMainPanel::Instance->text_Name->text, "钢铁部落的第一名玩家来自遥远的北");
}

TEST_F(AvatarPanelTest, BackKeepsTheTypedNameWithoutTellingTheFrame)
{
    Open();
    panel->NameInput->SetText("Bob");
    panel->btn_Back->onClick.Invoke();
    RunFrames(1);
    EXPECT_EQ(Player().PlayerName, "Bob");
    EXPECT_NE(Top(), "UIAvatarPanel");
    // The save has the new name, but the event that refreshes the main panel was not sent.
    EXPECT_EQ(names, 0);
    Open();
    EXPECT_EQ(panel->NameInput->GetText(), "Bob");
}

TEST_F(AvatarPanelTest, TypingIntoTheFieldStopsAtItsLimit)
{
    Open();
    engine::SceneObject* field = panel->NameInput->GetSceneObject();
    // Corners 0 and 2 lie opposite each other, so halfway between them is the middle of the field.
    const auto corners = static_cast<engine::RectTransform*>(field->GetTransform())->GetWorldCorners();
    auto pointer = std::make_shared<engine::ScriptedPointerSource>();
    engine::UISystem::Get().SetPointerSource(pointer);
    pointer->Tap({(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f});
    // The tap needs a frame to take effect. The text is queued only after the field has focus, as
    // typing goes to the focused field.
    RunFrames(1);
    ASSERT_TRUE(panel->NameInput->IsFocused());
    engine::UISystem::Get().QueueTextInput("123456789012345678901");
    RunFrames(1);
    // "Old" takes 3 of the 16 places, so 13 of the 21 typed digits fit and the last 8 are dropped.
    EXPECT_EQ(panel->NameInput->GetText(), "Old1234567890123");
}

TEST_F(AvatarPanelTest, ChoicesTheLayoutHeldBeyondTheTemplateAreNotKept)
{
    // Made straight from the prefab rather than through UIManager, so its content can be changed
    // before any frame runs.
    engine::SceneObject* made = engine::Instantiate("Prefabs/UI/Panel/UIAvatarPanel");
    auto* fresh = made->GetComponent<UIAvatarPanel>();
    engine::SceneObject* content = fresh->AvatarContent.Get();
    // Two more copies of the first choice, as if the layout had been stored with extra ones.
    engine::Instantiate(content->GetTransform()->GetChild(0)->GetSceneObject(), content->GetTransform());
    engine::Instantiate(content->GetTransform()->GetChild(0)->GetSceneObject(), content->GetTransform());
    RunFrames(2);
    EXPECT_EQ(fresh->avatarItems.size(), 24u);
    // The extra two are gone from the scene as well as from the list; otherwise there would be
    // more than 24 children.
    EXPECT_EQ(content->GetTransform()->GetChildCount(), 24);
}

}  // namespace
