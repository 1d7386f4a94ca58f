/*
 * Runs the same checks on both currencies through the manager's change functions: costs, refusals,
 * limits, and where the burst of a gain starts. CurrencyCase holds pointers to members, and the
 * helpers of CurrencyTest apply them, so one test body serves money and gold alike. The fixture's
 * fresh list shows the redraws and RecordingPanel::entered the panels that opened. Two further
 * tests use both currencies together and the event that opens the power tip.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/AddMoneyTween.h"
#include "game/battle/GameManager.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/ui/LightTipsPanel.h"
#include "game/framework/ui/PowerTipsPanel.h"
#include "game/framework/ui/TipsPanel.h"
#include "tests/game/battle/MenuFrameFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <functional>

using battle_test::MenuFrameFixture;
using battle_test::RecordingPanel;
using engine::SceneObject;
using engine::Vector3;
using game::GameManager;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {
// The two currencies differ only in these values.
struct CurrencyCase
{
    const char* name;
    // Bound to the manager or the save data only when used, so one row can stand for a currency
    // without holding any object.
    bool (GameManager::*change)(int, int);
    int game::PlayerData::*balance;
    Vector3 GameManager::*remembered;
    const char* refusalTip;
    // The value the redraw event carries: 1 for money, 2 for gold.
    int freshArgument;
    bool isMoney;
};

class CurrencyTest : public MenuFrameFixture, public testing::WithParamInterface<CurrencyCase>
{
protected:
    // The parentheses are needed, because a call binds tighter than ->*. Count is the number of
    // pictures and matters only where a test looks at the burst.
    bool Change(int value, int count = 2) { return (manager->*GetParam().change)(value, count); }
    // A reference into the shared save data, so tests that need the old balance copy it to an int
    // before the change.
    int& Balance() { return game::SaveData::Instance().PlayerData.*GetParam().balance; }
    Vector3& Remembered() { return manager->*GetParam().remembered; }
    SceneObject* Counter() { return GetParam().isMoney ? moneyCounter : goldCounter; }
    SceneObject* OtherCounter() { return GetParam().isMoney ? goldCounter : moneyCounter; }
    // The bursts under the effect layer that are flying now.
    std::vector<game::AddMoneyTween*> ActiveBursts()
    {
        std::vector<game::AddMoneyTween*> bursts;
        for (int i = 0; i < effectLayer->GetTransform()->GetChildCount(); ++i) {
            SceneObject* child = effectLayer->GetTransform()->GetChild(i)->GetSceneObject();
            // Finished bursts stay under the layer as inactive children, so counting children
            // alone would be wrong.
            if (!child->IsActiveSelf()) continue;
            if (auto* burst = child->GetComponent<game::AddMoneyTween>()) bursts.push_back(burst);
        }
        return bursts;
    }
};
}  // namespace

// The boundary on the paying side: a cost of 500 from 500 is allowed. It redraws, but opens no
// panel and starts no burst.
TEST_P(CurrencyTest, ACostEqualToTheBalanceIsTakenAndLeavesZeroWithoutABurst)
{
    const int balance = Balance();
    EXPECT_TRUE(Change(-balance));
    EXPECT_EQ(Balance(), 0);
    EXPECT_THAT(fresh, ElementsAre(GetParam().freshArgument));
    EXPECT_THAT(ActiveBursts(), IsEmpty());
    EXPECT_THAT(RecordingPanel::entered, IsEmpty());
}

// One more than the balance, 501 from 500, is already too much. Nothing is taken or redrawn; both
// tip panels open in a fixed order, and the highlight takes its place and size from the counter
// that fell short.
TEST_P(CurrencyTest, ACostAboveTheBalanceIsRefusedWithTheTipAndTheShortCounterMarked)
{
    const int balance = Balance();
    EXPECT_FALSE(Change(-(balance + 1)));
    EXPECT_EQ(Balance(), balance);
    EXPECT_THAT(fresh, IsEmpty());
    EXPECT_EQ(game::TipsPanel::tipsStr, GetParam().refusalTip);
    EXPECT_EQ(game::LightTipsPanel::ShowPosition, Counter()->GetTransform()->GetPosition());
    const auto* rect = dynamic_cast<engine::RectTransform*>(Counter()->GetTransform());
    EXPECT_EQ(game::LightTipsPanel::sizeDelta, rect->GetRect().Size());
    EXPECT_THAT(RecordingPanel::entered, ElementsAre("TipsPanel(Clone)", "LightTipsPanel"));
    ASSERT_EQ(Counter()->GetTransform()->GetChildCount(), 3);  // icon, text and now the highlight
    EXPECT_EQ(OtherCounter()->GetTransform()->GetChildCount(), 2);
}

// INT_MIN has no positive counterpart in an int, so a check that negates the cost in that type
// would overflow.
TEST_P(CurrencyTest, TheMostNegativeCostIsRefusedWithoutOverflow)
{
    const int balance = Balance();
    EXPECT_FALSE(Change(INT_MIN));
    EXPECT_EQ(Balance(), balance);
}

// Adding INT_MAX to a positive balance does not fit an int; the result has to stop at the limit
// instead of wrapping to a negative balance.
TEST_P(CurrencyTest, AGainPastTheLargestBalanceStopsThere)
{
    EXPECT_TRUE(Change(INT_MAX));
    EXPECT_EQ(Balance(), INT_MAX);
}

// Zero counts as a gain, not as a cost, so the burst flies with the requested three pictures while
// the balance stays put.
TEST_P(CurrencyTest, AGainOfZeroStillStartsABurstAndRedraws)
{
    const int balance = Balance();
    EXPECT_TRUE(Change(0, 3));
    EXPECT_EQ(Balance(), balance);
    EXPECT_THAT(fresh, ElementsAre(GetParam().freshArgument));
    const auto bursts = ActiveBursts();
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->itemCount, 3);
    EXPECT_EQ(bursts[0]->isMoney, GetParam().isMoney);
}

// The burst takes the world position of whatever control the event system has selected.
TEST_P(CurrencyTest, AGainStartsAtTheSelectedControlWhenNoStartIsRemembered)
{
    SceneObject* button = SceneObject::Create("BuyButton");
    button->GetTransform()->SetPosition({120.0f, 340.0f, 0.0f});
    events->SetSelectedGameObject(button);
    EXPECT_TRUE(Change(50));
    ASSERT_EQ(ActiveBursts().size(), 1u);
    EXPECT_EQ(ActiveBursts()[0]->GetTransform()->GetPosition(), Vector3(120.0f, 340.0f, 0.0f));
}

TEST_P(CurrencyTest, ARememberedStartWinsOverTheSelectedControlAndIsUsedOnce)
{
    SceneObject* button = SceneObject::Create("BuyButton");
    button->GetTransform()->SetPosition({120.0f, 340.0f, 0.0f});
    events->SetSelectedGameObject(button);
    // A zero vector means that no start is remembered, so the value set here must differ from zero
    // to take effect.
    Remembered() = {10.0f, 20.0f, 0.0f};
    EXPECT_TRUE(Change(50));
    ASSERT_EQ(ActiveBursts().size(), 1u);
    EXPECT_EQ(ActiveBursts()[0]->GetTransform()->GetPosition(), Vector3(10.0f, 20.0f, 0.0f));
    // Back to zero after use, or the next gain would start from the same stale place.
    EXPECT_EQ(Remembered(), Vector3());
}

// The last fallback: with nothing remembered and nothing selected the gain is still paid and its
// burst starts at zero.
TEST_P(CurrencyTest, WithNoSelectedControlAGainStartsAtTheOrigin)
{
    const int balance = Balance();
    EXPECT_TRUE(Change(75));
    EXPECT_EQ(Balance(), balance + 75);
    ASSERT_EQ(ActiveBursts().size(), 1u);
    EXPECT_EQ(ActiveBursts()[0]->GetTransform()->GetPosition(), Vector3());
}

INSTANTIATE_TEST_SUITE_P(
    Currencies, CurrencyTest,
    testing::Values(CurrencyCase{"Money", &GameManager::ChangePlayerMoney, &game::PlayerData::PlayerMoney,
                                 &GameManager::moneyEffectPosition, "1157", 1, true},
                    CurrencyCase{"Gold", &GameManager::ChangePlayerGold, &game::PlayerData::PlayerGold,
                                 &GameManager::goldEffectPosition, "1154", 2, false}),
    [](const testing::TestParamInfo<CurrencyCase>& info) { return std::string(info.param.name); });

using CurrencyIndependence = MenuFrameFixture;

// Gold starts at 30, so 31 is refused and the money counter gets no highlight. The two costs that
// follow succeed, leaving 400 and 0, and fresh holds just their two redraws because the refusal
// sent none.
TEST_F(CurrencyIndependence, ARefusedGoldCostLeavesMoneyAloneAndEachRedrawCarriesItsCurrency)
{
    EXPECT_FALSE(manager->ChangePlayerGold(-31, 2));
    EXPECT_EQ(game::SaveData::Instance().PlayerData.PlayerMoney, 500);
    EXPECT_EQ(moneyCounter->GetTransform()->GetChildCount(), 2);
    EXPECT_TRUE(manager->ChangePlayerMoney(-100, 2));
    EXPECT_TRUE(manager->ChangePlayerGold(-30, 2));
    EXPECT_THAT(fresh, ElementsAre(1, 2));
    EXPECT_EQ(game::SaveData::Instance().PlayerData.PlayerMoney, 400);
    EXPECT_EQ(game::SaveData::Instance().PlayerData.PlayerGold, 0);
}

// No frame runs between the broadcast and the checks, so the panel has to open and take over the
// 30 within the call.
TEST_F(CurrencyIndependence, TheTipEventsOpenTheirPanels)
{
    game::EventCenter::Broadcast<int>(game::EventTypeEnum::ShowPowerTips, 30);
    EXPECT_EQ(game::PowerTipsPanel::tipsPower, 30);
    EXPECT_THAT(RecordingPanel::entered, ElementsAre("PowerTipsPanel(Clone)"));
}
