/*
 * Tests how rewards are shown and paid out, and how the box panel picks and keeps its picture.
 * Cards are queued through OpenRewards or described in the shared data before the reward panel is
 * pushed; the panel shows them for a while, credits the save near the end and closes itself. The
 * tests run time forward in steps and read the save, the queue and the flags on either side of
 * those moments, so the lengths passed to RunFor matter.
 */
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Texture.h"
#include "game/battle/GameManager.h"
#include "game/framework/ui/UIManager.h"
#include "game/menus/progression/UIOpenBoxPanel.h"
#include "game/menus/progression/UIGetRewardPanel.h"
#include "tests/game/menus/MenuFixture.h"
#include "tests/game/menus/ScreenBox.h"

#include <gtest/gtest.h>

namespace {
using game::CardEnum;
using menus_test::MenuFixture;

class RewardPanelTest : public MenuFixture
{
protected:
    RewardPanelTest() { EnterMenu(); }

    int MoneyNow() { return Save().PlayerData.PlayerMoney; }
    int GoldNow() { return Save().PlayerData.PlayerGold; }
    // Returns the first gun of the table that the save already has, or null if it has none. A gun
    // card can only be credited to such a gun.
    std::shared_ptr<game::GunData> OwnedGun()
    {
        for (const auto& gun : Medium().m_gunDatas)
            if (Save().SaveGunDataDic->contains(gun->ID)) return gun;
        return nullptr;
    }
};

TEST_F(RewardPanelTest, TheSumsArePaidOnceAtTheEndAndTheQueueIsEmptied)
{
    const int money = MoneyNow();
    const int gold = GoldNow();
    OpenRewards({Money(300), Money(200), Gold(10)});
    EXPECT_TRUE(Medium().isOpenRewardPanel);
    EXPECT_EQ(TopPanel(), "UIGetRewardPanel");
    RunFor(1.0f);
    // This check at 1.0 seconds and the next at 1.5 enclose the moment of payment. The later one
    // at 4.5 seconds shows that the sums are not paid again when the panel closes.
    EXPECT_EQ(MoneyNow(), money);  // not before the showing ends
    RunFor(0.5f);
    EXPECT_EQ(MoneyNow(), money + 500);
    EXPECT_EQ(GoldNow(), gold + 10);
    RunFor(3.0f);
    EXPECT_EQ(MoneyNow(), money + 500);
    EXPECT_TRUE(Medium().RewardCardList.empty());
    EXPECT_FALSE(Medium().isRewardShowOpen);
    EXPECT_FALSE(Medium().isOpenRewardPanel);
    EXPECT_NE(TopPanel(), "UIGetRewardPanel");
}

TEST_F(RewardPanelTest, ItemCardsGoWhereTheSaveKeepsThemOnce)
{
    const auto gun = OwnedGun();
    ASSERT_NE(gun, nullptr);
    const int cards = Save().SaveGunDataDic->at(gun->ID)->GunCardNum;
    // The save may have no bag list yet, which counts as an empty bag.
    const auto bagSize = [this] {
        return Save().PlayerData.PlayerSpaceEquipList ? Save().PlayerData.PlayerSpaceEquipList->size() : 0u;
    };
    const std::size_t bag = bagSize();
    auto gunCard = std::make_shared<game::RewardCardItem>();
    gunCard->Init(CardEnum::WEAPON, gun, 5);
    auto equip = std::make_shared<game::RewardCardItem>();
    // The card gets its own copy of the table's first entry, so whatever happens to the item in
    // the bag cannot change the table.
    equip->Init(CardEnum::EQUIP, std::make_shared<game::EquipData>(*Medium().m_equipDatas.front()));
    auto tattoo = std::make_shared<game::RewardCardItem>();
    tattoo->Init(CardEnum::TATTO, 7);
    const int money = MoneyNow();
    // The same tattoo is queued twice, yet number 7 must end up in the save just once. The
    // unchanged money further down shows that the duplicate is not turned into a sum either.
    OpenRewards({gunCard, equip, tattoo, tattoo});
    RunFor(5.0f);
    EXPECT_EQ(Save().SaveGunDataDic->at(gun->ID)->GunCardNum, cards + 5);
    EXPECT_EQ(bagSize(), bag + 1);
    EXPECT_EQ(std::count(Save().SaveTattoDataList->begin(), Save().SaveTattoDataList->end(), 7), 1);
    EXPECT_EQ(MoneyNow(), money);
    EXPECT_FALSE(Medium().isOpenRewardPanel);
}

// There is no entry in the save to add the cards to. The panel must log the error, create no
// entry, and still run on to its close, because a showing that stopped here would leave
// isOpenRewardPanel set.
TEST_F(RewardPanelTest, AGunCardOfAGunNotOwnedIsSkippedWithAnErrorAndTheShowingEnds)
{
    std::shared_ptr<game::GunData> stranger;
    for (const auto& gun : Medium().m_gunDatas)
        if (!Save().SaveGunDataDic->contains(gun->ID)) stranger = gun;
    ASSERT_NE(stranger, nullptr);
    auto card = std::make_shared<game::RewardCardItem>();
    card->Init(CardEnum::WEAPON, stranger, 5);
    OpenRewards({card});
    RunFor(4.0f);
    EXPECT_FALSE(Save().SaveGunDataDic->contains(stranger->ID));
    EXPECT_TRUE(log.HasError("cannot be credited"));
    EXPECT_FALSE(Medium().isOpenRewardPanel);
}

// Eleven cards of 100 pay 1000, not 1100: the card that is not shown is not paid either.
TEST_F(RewardPanelTest, MoreThanTenCardsShowTheFirstTen)
{
    std::vector<std::shared_ptr<game::RewardCardItem>> cards;
    for (int i = 0; i < 11; ++i)
        cards.push_back(Money(100));
    const int money = MoneyNow();
    OpenRewards(cards);
    RunFor(5.0f);
    EXPECT_EQ(MoneyNow(), money + 1000);
    EXPECT_EQ(RewardPanel()->itemPoolList.size(), 10u);
}

TEST_F(RewardPanelTest, TheLuckyWheelsCardIsShownAndCredited)
{
    const auto skills = Medium().GetAlreadyHasSkillDatas();
    ASSERT_FALSE(skills.empty());
    const int before = Save().SaveSkillDataDic->at(skills.front()->ID)->SkillCard;
    // These fields take the place of the queue. With isRewardShowOpen off and isJustOpenCard on,
    // the panel shows the one card described by type, skill and count, so they must all be set
    // before the push.
    Medium().isRewardShowOpen = false;
    Medium().isJustOpenCard = true;
    Medium().OpenCardType = CardEnum::SKILL;
    Medium().OpenSkillData = skills.front();
    Medium().CardCount = 50;
    game::UIManager::Instance()->PushPanel(game::UIPanelType::UIGetRewardPanel);
    RunFor(4.0f);
    EXPECT_EQ(Save().SaveSkillDataDic->at(skills.front()->ID)->SkillCard, before + 50);
    EXPECT_FALSE(Medium().isOpenRewardPanel);
}

TEST_F(RewardPanelTest, TheCloseButtonWorksOnlyOnceTheCloseTimerStarted)
{
    Medium().isRewardShowOpen = false;
    Medium().isJustOpenCard = false;  // a shop box: a three-second close timer
    game::UIManager::Instance()->PushPanel(game::UIPanelType::UIGetRewardPanel);
    game::UIGetRewardPanel* panel = RewardPanel();
    RunFor(0.5f);
    // At 0.5 seconds the click is too early and must leave no trace; the same call a second later
    // is accepted.
    panel->GetClick();
    EXPECT_FALSE(panel->CanClose);
    RunFor(1.0f);
    ASSERT_TRUE(panel->CanClick);
    panel->GetClick();
    EXPECT_TRUE(panel->CanClose);
    // This ends 3.0 seconds after the opening. A three-second timer that began after the ignored
    // click at 0.5 would still be running, so it is the accepted click that closes the panel.
    RunFor(1.5f);
    EXPECT_FALSE(Medium().isOpenRewardPanel);
}

TEST_F(RewardPanelTest, TheMoneyFlyInStartsAtTheLastMoneyCard)
{
    game::GameManager* manager = game::GameManager::Instance();
    OpenRewards({Money(300), Money(200)});
    RunFor(0.4f);
    // Index 1 is the later of the two money cards. Its position is copied while the cards are on
    // show, before the payment uses the stored one up.
    const engine::Vector3 second = RewardPanel()->itemPoolList[1]->GetTransform()->GetPosition();
    EXPECT_EQ(manager->moneyEffectPosition, second);
    RunFor(1.0f);
    // The default vector doubles as the mark for no position, so reading it here means that the
    // burst has cleared the value.
    EXPECT_EQ(manager->moneyEffectPosition, engine::Vector3());  // taken by the credit's burst
}
}  // namespace

namespace {
// A box with no contents to reveal keeps its picture after the wait, so the panel never ends empty.
TEST_F(RewardPanelTest, TheBoxStaysOverFiveHiddenCardsWhenItRevealsNothing)
{
    Medium().BoxLevel = 2;
    game::UIManager* manager = game::UIManager::Instance();
    manager->PushPanel(game::UIPanelType::UIOpenBoxPanel);
    auto* box = dynamic_cast<game::UIOpenBoxPanel*>(manager->GetUI(game::UIPanelType::UIOpenBoxPanel));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->image_Box->GetSceneObject()->IsActiveSelf());
    ASSERT_EQ(box->cardItems.size(), 5u);
    for (const auto& view : box->cardItems)
        EXPECT_FALSE(view->GetSceneObject()->IsActiveSelf());
    // The checks at 2.9 and 3.1 seconds lie on either side of the three-second wait, so the
    // picture is seen both before and after the moment of revealing.
    RunFor(2.9f);
    EXPECT_TRUE(box->image_Box->GetSceneObject()->IsActiveSelf());
    RunFor(0.2f);
    EXPECT_TRUE(box->image_Box->GetSceneObject()->IsActiveSelf());
    for (const auto& view : box->cardItems)
        EXPECT_FALSE(view->GetSceneObject()->IsActiveSelf());
    RunFor(5.0f);
    EXPECT_EQ(TopPanel(), "UIOpenBoxPanel");
    EXPECT_TRUE(box->image_Box->GetSceneObject()->IsActiveSelf());
    manager->PushPanel(game::UIPanelType::UIOpenBoxPanel);  // a second opening makes no more views
    EXPECT_EQ(box->cardItems.size(), 5u);
}

// The menu's button opens the panel with no box bought (level 0): it shows the first box, never a blank picture.
TEST_F(RewardPanelTest, EveryBoxLevelShowsABoxPicture)
{
    if (!Medium().m_spriteAtlasDic.contains("OtherAtlas")) {  // the three box pictures the game ships
        auto atlas = std::make_shared<engine::SpriteAtlas>("OtherAtlas");
        for (const char* name : {"Box1", "Box2", "Box3"}) {
            // Only the sprite's name is compared below, so a plain white texture is enough.
            auto sprite = engine::Sprite::Create(engine::Texture2D::WhiteTexture());
            sprite->SetName(name);
            atlas->Add(sprite);
        }
        Medium().AddSpriteAtlas("OtherAtlas", atlas);
    }
    // Levels 1 to 3 have a picture each; 0 below and 9 above that range both fall back to the
    // first.
    const std::pair<int, const char*> cases[] = {{0, "Box1"}, {1, "Box1"}, {2, "Box2"}, {3, "Box3"}, {9, "Box1"}};
    game::UIManager* manager = game::UIManager::Instance();
    for (const auto& [level, picture] : cases) {
        SCOPED_TRACE(level);
        Medium().BoxLevel = level;
        manager->PushPanel(game::UIPanelType::UIOpenBoxPanel);
        auto* box = dynamic_cast<game::UIOpenBoxPanel*>(manager->GetUI(game::UIPanelType::UIOpenBoxPanel));
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->image_Box->sprite, nullptr);
        EXPECT_EQ(box->image_Box->sprite->GetName(), picture);
        // Closed after each case so that the next push opens the panel afresh and reads the new
        // level.
        box->ClosePanel();
        RunFor(0.1f);
    }
}
}  // namespace

namespace {
TEST_F(RewardPanelTest, ASecondProducerDuringAShowingLosesAndRepeatsNothing)
{
    const int money = MoneyNow();
    const auto first = Money(300);
    OpenRewards({first, Gold(5)});
    // Read after the opening, which is harmless because nothing is paid until the showing nears
    // its end.
    const int gold = GoldNow();
    RunFor(0.5f);                      // both opened, nothing paid yet
    OpenRewards({first, Money(100)});  // a producer that appended to the queue
    RunFor(6.0f);
    // The first card was handed in both times. Paying it twice would give 700, and losing the late
    // card would give 300.
    EXPECT_EQ(MoneyNow(), money + 300 + 100);
    EXPECT_EQ(GoldNow(), gold + 5);
    EXPECT_FALSE(Medium().isOpenRewardPanel);
    EXPECT_EQ(TopPanel(), "UIMainContentPanel(Clone)");
}

// A full batch of ten cards: OK stays clear of the cards, the title and the menu's tab bar under the panel.
TEST_F(RewardPanelTest, OkStaysClearOfAFullBatchTheTitleAndTheTabBar)
{
    std::vector<std::shared_ptr<game::RewardCardItem>> cards;
    for (int i = 0; i < 10; ++i)
        cards.push_back(Money(100 + i));
    OpenRewards(cards);
    // Half a second in, the cards are laid out and the panel is still open, so the boxes can be
    // measured.
    RunFor(0.5f);
    auto* panel =
        dynamic_cast<game::UIGetRewardPanel*>(game::UIManager::Instance()->GetUI(game::UIPanelType::UIGetRewardPanel));
    ASSERT_NE(panel, nullptr);
    const menus_test::Box ok = menus_test::ScreenBox(*panel->btn_Close->GetTransform());
    std::vector<menus_test::Box> others = {menus_test::ScreenBox(*panel->GetTransform()->Find("Title"))};
    const engine::Transform* grid = panel->Content->GetTransform();
    // Inactive children take up no room on the screen and are left out.
    for (int i = 0; i < grid->GetChildCount(); ++i)
        if (grid->GetChild(i)->GetSceneObject()->IsActiveInHierarchy())
            others.push_back(menus_test::ScreenBox(*grid->GetChild(i)));
    // The title and ten cards make 11. Without this count, cards that failed to appear would let
    // the overlap check pass with nothing to compare.
    EXPECT_EQ(others.size(), 11u);
    const engine::Transform* tabs = Frame()->GetTransform()->Find("TabBar");
    ASSERT_NE(tabs, nullptr);
    for (int i = 0; i < tabs->GetChildCount(); ++i)
        others.push_back(menus_test::ScreenBox(*tabs->GetChild(i)));
    for (const menus_test::Box& other : others)
        EXPECT_FALSE(ok.Overlaps(other)) << "OK overlaps " << other.name;
}
}  // namespace
