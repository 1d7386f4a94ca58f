/*
 * Drives the arsenal's skill page through its buttons and compares the result with the save and
 * with the battle that follows. The fixture builds the menu scene, Open fetches the panel, and
 * Choose, CanChoose and Active work on that panel, so a test must call Open before them. The save
 * is the state shared by the panel, the tests and the battle: the chosen ids, the skill records
 * and the money live there. Refused upgrades report through the ShowTips event, which the fixture
 * collects in tips.
 */
#include "content/ContentRegistry.h"
#include "engine/core/Find.h"
#include "engine/core/SceneManager.h"
#include "game/battle/BattleEntry.h"
#include "game/combat/SkillBase.h"
#include "game/combat/SkillManager.h"
#include "game/framework/core/CallBack.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/UIManager.h"
#include "game/menus/arsenal/UISkillPanel.h"
#include "game/menus/progression/UIMainPanel.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {
using game::UIPanelType;

// The menu scene with a first-run save (skill 1 chosen) whose best rank level unlocks every skill.
class SkillPanelTest : public testing_support::EngineFixture
{
protected:
    // Content is registered before the scene that needs it is loaded. The rank level is set after
    // the load but before a test opens the panel, which is when locks and owned skills are worked
    // out.
    SkillPanelTest()
    {
        content::RegisterContent();
        game::MediumManager::Instance();
        RunFrames(1);
        GetEngine().GetSceneManager().LoadScene("界面");
        RunFrames(2);
        Save().RankBestLevel = 8;
        game::EventCenter::AddListener(game::EventTypeEnum::ShowTips,
                                       game::CallBack<std::string>(this, &SkillPanelTest::OnTip));
    }
    // The callback is built again from the same object and method so that it matches the one
    // added. Left registered, it would point at a destroyed fixture.
    ~SkillPanelTest() override
    {
        game::EventCenter::RemoveListener(game::EventTypeEnum::ShowTips,
                                          game::CallBack<std::string>(this, &SkillPanelTest::OnTip));
        engine::SceneRegistry::Clear();
    }
    void OnTip(std::string key) { tips.push_back(std::move(key)); }

    // Through the frame's skill tab, as the player opens it.
    game::UISkillPanel* Open()
    {
        game::UIMainPanel::Instance->OpenPanel(static_cast<int>(UIPanelType::UISkillPanel));
        RunFrames(2);
        panel = dynamic_cast<game::UISkillPanel*>(game::UIManager::Instance()->GetUI(UIPanelType::UISkillPanel));
        return panel;
    }
    static game::SaveData& Save() { return game::SaveData::Instance(); }
    static std::vector<int>& Chosen() { return *Save().PlayerData.PlayerSelectSkill; }
    game::SkillItem& Entry(int id) const { return *panel->skillItems[static_cast<std::size_t>(id - 1)]; }
    void Choose(int id) { Entry(id).btn_Select->onClick.Invoke(); }
    bool CanChoose(int id) const { return Entry(id).btn_Select->GetSceneObject()->IsActiveSelf(); }
    bool Active(int slot) const
    {
        return panel->skillSelectItems[static_cast<std::size_t>(slot)]->Select->IsActiveSelf();
    }
    // Null when the save has no record of the skill, which the tests use to tell owned skills from
    // locked ones.
    std::shared_ptr<game::SaveSkillData> Record(int id) const
    {
        const auto found = Save().SaveSkillDataDic->find(id);
        return found == Save().SaveSkillDataDic->end() ? nullptr : found->second;
    }

    game::UISkillPanel* panel = nullptr;
    std::vector<std::string> tips;
};

TEST_F(SkillPanelTest, ChoicesFillTheEmptySlotsInOrderThenReplaceTheActiveOne)
{
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(game::UIManager::Instance()->GetTopPanel().value_or(""), "UISkillPanel");
    ASSERT_EQ(panel->skillItems.size(), game::MediumManager::Instance()->GetSkillDatas().size());
    EXPECT_EQ(Chosen(), std::vector<int>{1});
    // Slot 0 holds skill 1, so the first empty slot, 1, is the active one.
    EXPECT_TRUE(Active(1));
    EXPECT_FALSE(CanChoose(1));
    EXPECT_FALSE(panel->skillSelectItems[1]->All->IsActiveSelf());

    Choose(2);
    EXPECT_EQ(Chosen(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(Active(2));
    EXPECT_FALSE(Active(1));
    EXPECT_EQ(panel->skillSelectItems[1]->SkillName->text, "Needle");
    Choose(3);
    EXPECT_EQ(Chosen(), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(Active(2));
    // No slot is empty now, so the active slot 2 gives up skill 3 for skill 4, and 3 can be chosen
    // again.
    Choose(4);
    EXPECT_EQ(Chosen(), (std::vector<int>{1, 2, 4}));
    EXPECT_TRUE(CanChoose(3));
    EXPECT_FALSE(CanChoose(4));

    panel->skillSelectItems[0]->btn_Click->onClick.Invoke();
    EXPECT_TRUE(Active(0));
    EXPECT_FALSE(Active(2));
    Choose(5);
    EXPECT_EQ(Chosen(), (std::vector<int>{5, 2, 4}));
    EXPECT_TRUE(CanChoose(1));
    EXPECT_EQ(panel->skillSelectItems[0]->SkillName->text, "FireBomb");
    EXPECT_EQ(panel->skillSelectItems[0]->text_CD->text, "DPS:");
    EXPECT_EQ(panel->skillSelectItems[1]->text_CD->text, "COOLDOWN:");

    // With all three chosen, entering again makes the first slot the active one.
    panel->skillSelectItems[2]->btn_Click->onClick.Invoke();
    // Slot 2 was made active just before, so only entering can have moved the mark to slot 0.
    panel->OnEnter();
    EXPECT_TRUE(Active(0));
    EXPECT_FALSE(Active(2));
    EXPECT_FALSE(CanChoose(5));
}

TEST_F(SkillPanelTest, SkillsAboveTheBestRankLevelAreLockedAndOpeningOwnsTheUnlockedOnes)
{
    Save().RankBestLevel = 4;
    Save().SaveSkillDataDic->clear();
    Open();
    EXPECT_FALSE(Entry(4).Lock->IsActiveSelf());
    EXPECT_TRUE(Entry(5).Lock->IsActiveSelf());
    EXPECT_FALSE(Entry(5).Unlock->IsActiveSelf());
    EXPECT_NE(Entry(5).text_LockText->text.find('5'), std::string::npos);
    for (int id = 1; id <= 4; ++id) {
        ASSERT_NE(Record(id), nullptr) << id;
        EXPECT_EQ(Record(id)->SkillLevel, 1);
        EXPECT_EQ(Record(id)->SkillHave, 1);
        EXPECT_EQ(Record(id)->SkillCard, 0);
    }
    EXPECT_EQ(Record(5), nullptr);
    EXPECT_EQ(Entry(2).text_Level->text, "LV.1");
}

TEST_F(SkillPanelTest, AnUpgradeTakesTheLevelsCardsAndMoneyAndRefusalsChangeNothing)
{
    Open();
    game::SkillSelectItem& slot = *panel->skillSelectItems[0];
    // Money costs 500 per level. Level 1 takes 10 cards and level 2 takes 20, as 25 leaves 5.
    // Level 30 is refused with 1160 even with plenty of both, 9 cards at level 1 give 1161, and
    // 999 money at level 2 gives 1157.
    const struct
    {
        int level, cards, money;
        const char* tip;  // none: accepted
        int levelAfter, cardsAfter, moneyAfter;
    } table[] = {
        {1, 10, 500, nullptr, 2, 0, 0}, {2, 25, 1000, nullptr, 3, 5, 0},  {30, 999, 100000, "1160", 30, 999, 100000},
        {1, 9, 500, "1161", 1, 9, 500}, {2, 20, 999, "1157", 2, 20, 999},
    };
    for (const auto& row : table) {
        tips.clear();
        Record(1)->SkillLevel = row.level;
        Record(1)->SkillCard = row.cards;
        Save().PlayerData.PlayerMoney = row.money;
        slot.ComputeUpgradeMoney();
        EXPECT_EQ(slot.MoneyNum->text, std::to_string(row.level * 500));
        slot.btn_Upgrade->onClick.Invoke();
        EXPECT_EQ(Record(1)->SkillLevel, row.levelAfter) << row.level;
        EXPECT_EQ(Record(1)->SkillCard, row.cardsAfter) << row.level;
        EXPECT_EQ(Save().PlayerData.PlayerMoney, row.moneyAfter) << row.level;
        EXPECT_EQ(tips, row.tip ? std::vector<std::string>{row.tip} : std::vector<std::string>{}) << row.level;
    }
    // The last accepted row went from 2 to 3. The refusals after it, and the direct writes to the
    // record, leave the label as it was.
    EXPECT_EQ(slot.SkillLevel->text, "LV.3");
}

TEST_F(SkillPanelTest, TheChosenSkillsAreTheNextBattlesSkillBar)
{
    Open();
    Choose(3);
    // Skill 1 is already in slot 0, so 3 and 8 fill the other two and the bar must follow the
    // order 1, 3, 8.
    Choose(8);
    game::BattleEntry::Request request;
    request.mode = game::GameEnum::ZOMBIE_MODE;
    request.stage = 1;
    request.level = 3;
    ASSERT_TRUE(game::BattleEntry::Start(request));
    game::SkillManager* bar = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Looked up again on each try, because the battle scene and its bar appear some time
            // after Start returns.
            bar = engine::FindObjectOfType<game::SkillManager>();
            return bar && bar->list_SKill.size() == 3;
        },
        1500, 0.02f));
    std::vector<game::SkillTypeEnum> types;
    for (const auto& button : bar->list_SKill)
        types.push_back(button->skillType);
    EXPECT_EQ(types, (std::vector<game::SkillTypeEnum>{game::SkillTypeEnum::Grenade, game::SkillTypeEnum::Smoke,
                                                       game::SkillTypeEnum::Shield}));
}

}  // namespace
