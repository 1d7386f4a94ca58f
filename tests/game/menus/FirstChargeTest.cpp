/*
 * Opens the first-charge panel from the menu and checks which gift it offers, what claiming puts
 * into the save and the reward queue, and when it gives nothing. The tests call Get directly and
 * then read the state shared through Medium and Save. Order matters: what Get should see, such as
 * owned guns or queued cards, is set up before the step that reads it.
 */
#include "engine/core/SceneManager.h"
#include "game/framework/save/IOHelper.h"
#include "game/framework/save/SaveGunData.h"
#include "game/framework/ui/UIManager.h"
#include "game/menus/progression/UIFirstChargePanel.h"
#include "tests/game/menus/MenuFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {
using game::CardEnum;
using game::UIPanelType;
using menus_test::MenuFixture;

class FirstChargeTest : public MenuFixture
{
protected:
    FirstChargeTest() { EnterMenu(); }

    // Gives null when the manager has no such panel or holds another type under that key, so a
    // test that relies on the panel asserts on it first.
    game::UIFirstChargePanel* Open()
    {
        Frame()->OpenPanel(static_cast<int>(UIPanelType::UIFirstChargePanel));
        RunFrames(2);
        return dynamic_cast<game::UIFirstChargePanel*>(
            game::UIManager::Instance()->GetUI(UIPanelType::UIFirstChargePanel));
    }
};

TEST_F(FirstChargeTest, TheGiftIsTheFirstGunNotOwnedWithPiecesOfThreeSlotsClaimedOnce)
{
    game::UIFirstChargePanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->_newGunData, nullptr);
    EXPECT_EQ(panel->_newGunData->ID, 4);  // a new player owns guns 1, 2 and 3
    ASSERT_EQ(panel->_newEquipDataDic.size(), 3u);
    // The map's keys differ by nature, so counting them proves little. The set collects the slot
    // each piece names itself: two helmets filed under different keys would leave 2 here, not 3.
    std::set<game::EquipEnum> slots;
    for (const auto& [slot, piece] : panel->_newEquipDataDic)
        slots.insert(piece->EquipEnum);
    EXPECT_EQ(slots.size(), 3u);
    EXPECT_EQ(panel->_equipParent->GetTransform()
                  ->GetChild(0)
                  ->GetSceneObject()
                  ->GetComponent<game::ChargeItem>()
                  ->_rewardCount->text,
              "1");

    // One card waits in the queue beforehand, so the total becomes 1 + 1 gun + 3 pieces = 5, and
    // index 0 shows whether Get replaced the queue.
    Medium().RewardCardList = {Money(100)};
    panel->Get();
    EXPECT_TRUE(Save().SaveGunDataDic->contains(4));
    EXPECT_TRUE(Save().IsFirstChargeDone);
    const auto& queue = Medium().RewardCardList;
    ASSERT_EQ(queue.size(), 5u);
    EXPECT_EQ(queue[0]->Type, CardEnum::MONEY);  // appended to what was queued
    EXPECT_EQ(queue[1]->Type, CardEnum::WEAPON);
    EXPECT_EQ(queue[1]->GunData->ID, 4);
    for (std::size_t i = 2; i < 5; ++i)
        EXPECT_EQ(queue[i]->Type, CardEnum::EQUIP) << i;
    EXPECT_EQ(TopPanel(), "UIGetRewardPanel");
    RunFor(6.0f);

    // Opened again, in this menu visit or after a restart, it gives nothing more.
    const std::size_t guns = Save().SaveGunDataDic->size();
    panel = Open();
    EXPECT_FALSE(panel->btn_Get->GetSceneObject()->IsActiveSelf());
    EXPECT_TRUE(panel->_claimed->IsActiveSelf());
    // The button is hidden by now, so calling Get directly shows that the method itself refuses a
    // second claim.
    panel->Get();
    EXPECT_EQ(Save().SaveGunDataDic->size(), guns);
    // A round trip through the serialised save stands in for the restart: the flag has to be
    // written out and read back, not just held in memory.
    const auto reread = game::IOHelper::DeserializeObject<game::SaveData>(game::IOHelper::SerializeObject(Save()));
    ASSERT_NE(reread, nullptr);
    EXPECT_TRUE(reread->IsFirstChargeDone);
}

TEST_F(FirstChargeTest, WithEveryGunOwnedThereIsNoGift)
{
    // try_emplace leaves the entries of guns already owned as they are and adds only the absent
    // ones.
    for (const auto& gun : Medium().m_gunDatas)
        Save().SaveGunDataDic->try_emplace(gun->ID, std::make_shared<game::SaveGunData>(0, 1));
    game::UIFirstChargePanel* panel = Open();
    EXPECT_EQ(panel->_newGunData, nullptr);
    EXPECT_FALSE(panel->btn_Get->GetSceneObject()->IsActiveSelf());
    panel->Get();
    EXPECT_TRUE(Medium().RewardCardList.empty());
    EXPECT_FALSE(Save().IsFirstChargeDone);
}

TEST_F(FirstChargeTest, AWidgetWithNoSlotLeftStaysEmptyInsteadOfDrawingForever)
{
    game::UIFirstChargePanel* panel = Open();
    // The bound includes None, so each value from 0 up to it is taken. Pieces already drawn keep
    // their place; the rest get a null piece, which still occupies the key.
    for (int slot = 0; slot <= static_cast<int>(game::EquipEnum::None); ++slot)
        panel->_newEquipDataDic.try_emplace(static_cast<game::EquipEnum>(slot), nullptr);
    game::ChargeItem* item =
        panel->_equipParent->GetTransform()->GetChild(0)->GetSceneObject()->GetComponent<game::ChargeItem>();
    EXPECT_FALSE(panel->GetEquipCard(*item));
}

}  // namespace
