/*
 * Checks the gift panel for reaching a rank level. Opening the panel is what grants the gift: it
 * reads RankBestLevel as a skill id, adds the skill or ten cards to the save, and may put the
 * skill on the player's bar. The tests therefore set up the save first, open the panel, compare,
 * and close it before the next opening.
 */
#include "engine/core/Transform.h"
#include "game/framework/save/SaveSkillData.h"
#include "game/framework/ui/UIManager.h"
#include "game/menus/progression/UILevelRewardPanel.h"
#include "tests/game/menus/MenuFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {
using game::UIPanelType;
using menus_test::MenuFixture;

class LevelRewardTest : public MenuFixture
{
protected:
    LevelRewardTest() { EnterMenu(); }

    // Raises the open flag and pushes the panel directly, without playing the level-up that leads
    // to it. RankBestLevel has to be set before this call.
    game::UILevelRewardPanel* OpenGift()
    {
        Medium().isOpenLevelRewardPanel = true;
        game::UIManager::Instance()->PushPanel(UIPanelType::UILevelRewardPanel);
        RunFrames(2);
        return dynamic_cast<game::UILevelRewardPanel*>(
            game::UIManager::Instance()->GetUI(UIPanelType::UILevelRewardPanel));
    }
    // Goes through the panel's own ClosePanel, which also has to lower the open flag.
    void CloseGift(game::UILevelRewardPanel& panel)
    {
        panel.ClosePanel();
        RunFrames(2);
    }
    // Keeps a skill that is not owned (no value) apart from one owned with 0 cards, which is how a
    // new skill starts.
    std::optional<int> Cards(int skill)
    {
        const auto& skills = *Save().SaveSkillDataDic;
        const auto found = skills.find(skill);
        if (found == skills.end()) return std::nullopt;
        return found->second->SkillCard;
    }
    std::vector<int>& Selected() { return *Save().PlayerData.PlayerSelectSkill; }
};

TEST_F(LevelRewardTest, TheGiftGivesTheSkillOfTheBestRankLevelAndFillsTheSkillBar)
{
    struct Case
    {
        int bestLevel;
        std::optional<int> cardsBefore;  // none: not owned
        std::vector<int> selectedBefore;
        std::optional<int> cardsAfter;
        std::vector<int> selectedAfter;
    };
    // Skill 3 is new in the first case: 0 cards, and bar {1} becomes {1, 3}. Owned with 5 cards it
    // goes to 15. A bar that already holds three skills stays as it is, though the skill is still
    // gained.
    const Case cases[] = {
        {3, std::nullopt, {1}, 0, {1, 3}},
        {3, 5, {1, 3}, 15, {1, 3}},  // each skill once on the bar
        {3, std::nullopt, {1, 2, 4}, 0, {1, 2, 4}},
        {99, std::nullopt, {1}, std::nullopt, {1}},  // no skill has that id: nothing
    };
    for (const Case& c : cases) {
        auto& skills = *Save().SaveSkillDataDic;
        // The cases share one save, so the skills are rebuilt each time with skill 1 as the only
        // one owned beforehand.
        skills.clear();
        skills.try_emplace(1, std::make_shared<game::SaveSkillData>(1, 1));
        if (c.cardsBefore) {
            auto owned = std::make_shared<game::SaveSkillData>(1, 1);
            owned->SkillCard = *c.cardsBefore;
            skills.try_emplace(c.bestLevel, owned);
        }
        Selected() = c.selectedBefore;
        Save().RankBestLevel = c.bestLevel;
        game::UILevelRewardPanel* panel = OpenGift();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(Cards(c.bestLevel), c.cardsAfter) << c.bestLevel;
        // Only a skill gained just now has a fixed starting level to check.
        if (c.cardsAfter && !c.cardsBefore) {
            EXPECT_EQ(Save().SaveSkillDataDic->at(c.bestLevel)->SkillLevel, 1);
        }
        EXPECT_EQ(Selected(), c.selectedAfter) << c.bestLevel;
        CloseGift(*panel);
        EXPECT_FALSE(Medium().isOpenLevelRewardPanel);
    }
}

TEST_F(LevelRewardTest, EveryOpeningGrantsAndShowsExactlyFourStatRows)
{
    Save().RankBestLevel = 1;
    const int cards = *Cards(1);
    game::UILevelRewardPanel* panel = OpenGift();
    CloseGift(*panel);
    panel = OpenGift();
    // Two openings at ten cards each make 20: the grant belongs to the opening, with no check here
    // for an earlier one.
    EXPECT_EQ(*Cards(1), cards + 20);
    EXPECT_EQ(panel->_weaponName->text, "Grenade");
    // Four rows after the second opening, not eight, in both the list and the scene, so the rows
    // of the first opening must have been cleared.
    ASSERT_EQ(panel->propItemList.size(), 4u);
    EXPECT_EQ(panel->_propItemParent->GetTransform()->GetChildCount(), 4);
    const char* names[] = {"DPS", "CD", "DUR", "RAN"};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(panel->propItemList[i]->text_Name->text, names[i]);
    EXPECT_EQ(panel->propItemList[0]->text_PropValue->text, "300");
}

}  // namespace
