/*
 * Checks the lucky wheel at two levels: the draw and sector rules as plain functions, then the
 * panel itself in a running menu. The panel tests share one path. Open shows the panel, Get or
 * Free starts a spin, FinishSpin runs frames until the wheel stops, and then the won sector, the
 * gold and the extra prizes are compared. Saved state that affects the opening, such as the free
 * draw or the owned skills, has to be set before Open.
 */
#include "engine/core/Random.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/save/SaveSkillData.h"
#include "game/framework/ui/UIManager.h"
#include "engine/render/RenderTexture.h"
#include "game/menus/arsenal/PaintItem.h"
#include "game/menus/progression/UIRotatePanel.h"
#include "game/menus/progression/WheelRules.h"
#include "tests/game/menus/MenuFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>

namespace {
using game::CardEnum;
using game::UIPanelType;
using game::WheelRules::DrawKind;
using menus_test::MenuFixture;

TEST(WheelRulesTest, TenThousandDrawsFollowTheOddsTable)
{
    struct Odds
    {
        // Without a star-1 skill the skill share goes to weapons: 0.25 + 0.40 = 0.65, while the
        // other three shares stay as they are.
        bool starOneSkill;
        std::map<CardEnum, double> shares;
    };
    const Odds cases[] = {{true,
                           {{CardEnum::SKILL, 0.25},
                            {CardEnum::WEAPON, 0.40},
                            {CardEnum::WEAPONEQUIP, 0.25},
                            {CardEnum::EQUIP, 0.05},
                            {CardEnum::TATTO, 0.05}}},
                          {false,
                           {{CardEnum::SKILL, 0.0},
                            {CardEnum::WEAPON, 0.65},
                            {CardEnum::WEAPONEQUIP, 0.25},
                            {CardEnum::EQUIP, 0.05},
                            {CardEnum::TATTO, 0.05}}}};
    constexpr int Draws = 10000;
    for (const Odds& odds : cases) {
        // The fixed seed makes both cases draw the same sequence on each run, so a failure can be
        // repeated.
        engine::RandomSource random(11);
        std::map<CardEnum, int> counts;
        for (int i = 0; i < Draws; ++i)
            ++counts[DrawKind(random.Value(), odds.starOneSkill)];
        // Indexing counts adds a zero for a kind that was never drawn, so the 0.0 skill share is
        // compared with 0. For a share of 0.40, the 0.015 tolerance is about three standard
        // deviations of 10000 draws.
        for (const auto& [kind, share] : odds.shares)
            EXPECT_NEAR(counts[kind] / double(Draws), share, 0.015)
                << static_cast<int>(kind) << (odds.starOneSkill ? " with" : " without") << " a star-1 skill";
    }
}

TEST(WheelRulesTest, TheBandsOfADrawAndTheSectorsOfTheWheel)
{
    // The bands lie end to end in the order of the odds table: skill below 0.25, weapon up to
    // 0.65, weapon equipment up to 0.90, equipment up to 0.95, then tattoo. The value 0.1
    // therefore turns from skill to weapon when the flag is false, and 0.7 lands between 0.65 and
    // 0.90.
    EXPECT_EQ(DrawKind(0.1f, true), CardEnum::SKILL);
    EXPECT_EQ(DrawKind(0.1f, false), CardEnum::WEAPON);
    EXPECT_EQ(DrawKind(0.3f, true), CardEnum::WEAPON);
    EXPECT_EQ(DrawKind(0.7f, true), CardEnum::WEAPONEQUIP);
    EXPECT_EQ(DrawKind(0.92f, true), CardEnum::EQUIP);
    EXPECT_EQ(DrawKind(0.97f, false), CardEnum::TATTO);
    // Eight sectors of 45 degrees, each including its lower edge: 44.99 is still sector 0 and 45
    // is sector 1. Angles outside one turn wrap, so 360 is sector 0 and -10 counts as 350, which
    // is sector 7.
    const std::array<std::pair<float, int>, 7> sectors = {
        {{0.0f, 0}, {44.99f, 0}, {45.0f, 1}, {315.0f, 7}, {359.9f, 7}, {360.0f, 0}, {-10.0f, 7}}};
    for (const auto& [angle, sector] : sectors)
        EXPECT_EQ(game::WheelRules::SectorOf(angle), sector) << angle;
    EXPECT_EQ(game::WheelRules::CountOf(CardEnum::SKILL), 50);
    EXPECT_EQ(game::WheelRules::CountOf(CardEnum::TATTO), 1);
}

class LuckyWheelTest : public MenuFixture
{
protected:
    LuckyWheelTest()
    {
        // Seeded before the menu loads, so that what the menu draws from the global generator
        // during entry already follows the fixed sequence.
        engine::Random::InitState(5);
        EnterMenu();
    }
    // Returns null when the manager's panel is not a UIRotatePanel, since the dynamic_cast then
    // fails.
    game::UIRotatePanel* Open()
    {
        Frame()->OpenPanel(static_cast<int>(UIPanelType::UIRotatePanel));
        RunFrames(2);
        return dynamic_cast<game::UIRotatePanel*>(game::UIManager::Instance()->GetUI(UIPanelType::UIRotatePanel));
    }
    // Runs the spin to its end and lets the reward panel pay the card out and close.
    void FinishSpin(game::UIRotatePanel& wheel)
    {
        // The limit of 400 frames turns a wheel that never stops into a failed assertion instead
        // of an endless loop. That assertion leaves this helper, not the calling test.
        for (int frame = 0; frame < 400 && wheel._isRotating; ++frame)
            RunFrames(1);
        ASSERT_FALSE(wheel._isRotating);
    }
    // Returned by reference so that a test can also set the balance.
    int& Gold() { return Save().PlayerData.PlayerGold; }
};

TEST_F(LuckyWheelTest, TheFirstSpinIsFreeAndTheWonSectorWaitsForAPickedPrize)
{
    game::UIRotatePanel* wheel = Open();
    ASSERT_NE(wheel, nullptr);
    ASSERT_EQ(wheel->_awardItemList.size(), 8u);
    ASSERT_EQ(wheel->_prizeAddItemList.size(), 3u);
    EXPECT_EQ(wheel->_goldBar->text, "FREE");
    EXPECT_FALSE(wheel->_goldBarImage->IsActiveSelf());

    // The free spin leaves the gold alone but uses up the saved free draw, and the label changes
    // to the price of the next spin.
    const int gold = Gold();
    wheel->Get();
    EXPECT_TRUE(wheel->_isRotating);
    EXPECT_EQ(Gold(), gold);
    EXPECT_EQ(wheel->_goldBar->text, "20");
    EXPECT_FALSE(Save().IsFreePrizeDraw);
    wheel->ClosePanel();  // not while it turns
    // A second Get during the turn must not charge the price, which the unchanged gold below
    // confirms.
    wheel->Get();
    RunFrames(1);
    EXPECT_EQ(TopPanel(), "UIRotatePanel");
    EXPECT_EQ(Gold(), gold);

    FinishSpin(*wheel);
    game::AwardItem* won = wheel->_selectAwardItem.Get();
    ASSERT_NE(won, nullptr);
    // The winner is worked out again from the angle at which the turntable really stopped, so the
    // picture and the prize cannot disagree.
    const int sector = game::WheelRules::SectorOf(wheel->_Turntable->GetTransform()->GetLocalEulerAngles().z);
    EXPECT_EQ(won, wheel->_awardItemList[sector].Get());
    EXPECT_EQ(Medium().OpenCardType, won->_rewardCardItem->Type);
    EXPECT_EQ(Medium().CardCount, game::WheelRules::CountOf(won->_rewardCardItem->Type));
    EXPECT_TRUE(won->isConceal);
    EXPECT_EQ(TopPanel(), "UIGetRewardPanel");

    // Nothing turns the wheel before a pick.
    wheel->Get();
    wheel->Free();
    EXPECT_FALSE(wheel->_isRotating);
    EXPECT_EQ(Gold(), gold);
    // The sparkle must not run yet; it belongs to the moment the extra prizes appear, which the
    // three seconds below allow for.
    for (const auto& fresh : wheel->_prizeAddItemList) {
        ASSERT_TRUE(fresh->RefreshSpecialEffect);
        EXPECT_FALSE(fresh->RefreshSpecialEffect->IsPlaying());
    }
    RunFor(3.0f);
    for (const auto& fresh : wheel->_prizeAddItemList)  // the new prizes come in with a sparkle
        EXPECT_TRUE(fresh->RefreshSpecialEffect->IsPlaying());
    game::AwardItem& extra = *wheel->_prizeAddItemList[1];
    ASSERT_TRUE(extra.isLucency);
    // Picking an extra prize fills the won sector, shows it again and ends the offer for all three
    // extras. The shared pointers are compared, so the sector must hold the very same card object,
    // not an equal copy.
    extra.GetClick();
    EXPECT_TRUE(wheel->isChooseSkill);
    EXPECT_FALSE(won->isConceal);
    EXPECT_EQ(won->_rewardCardItem, extra._rewardCardItem);
    for (const auto& other : wheel->_prizeAddItemList)
        EXPECT_FALSE(other->isLucency);

    // 19 is one short of the price of 20, so nothing starts and nothing is taken. Exactly 20 is
    // enough and leaves 0.
    Gold() = 19;
    wheel->Get();
    EXPECT_FALSE(wheel->_isRotating);
    EXPECT_EQ(Gold(), 19);
    Gold() = 20;
    wheel->Get();
    EXPECT_TRUE(wheel->_isRotating);
    EXPECT_EQ(Gold(), 0);
}

TEST_F(LuckyWheelTest, ATattooPrizeFilmsItsTattooOnTheSampleInPlaceOfTheIcon)
{
    game::UIRotatePanel* wheel = Open();
    ASSERT_NE(wheel, nullptr);
    game::AwardItem& sector = *wheel->_awardItemList[3];
    ASSERT_TRUE(sector._tattoItem && sector._rewardImg);
    // Generic over the arguments, because the tattoo card and the weapon card go to Init with
    // different parameter lists.
    const auto card = [](auto&&... content) {
        auto made = std::make_shared<game::RewardCardItem>();
        made->Init(content...);
        return made;
    };
    const auto sampleShown = [&] { return sector._tattoItem->GetSceneObject()->IsActiveSelf(); };

    sector.Init(3, card(CardEnum::TATTO, 9));
    EXPECT_TRUE(sampleShown());
    EXPECT_FALSE(sector._rewardImg->GetSceneObject()->IsActiveSelf());
    EXPECT_EQ(sector._tattoItem->tattoName, "Tatto9");
    // The camera needs frames to draw into its target texture before the pixels can be read back.
    RunFrames(2);
    int drawn = 0;
    // Counts the pixels that are not fully transparent, so an empty picture gives 0 and fails.
    for (const engine::Color32 pixel :
         std::static_pointer_cast<engine::RenderTexture>(sector._tattoItem->Camera3D->targetTexture)->ReadPixels())
        drawn += pixel.a > 0 ? 1 : 0;
    EXPECT_GT(drawn, 1000) << "the sample films the tattoo into its picture";

    // The same sector is filled again with a weapon, which must undo the tattoo view: sample
    // hidden, icon back.
    sector.Init(3, card(CardEnum::WEAPON, Medium().GetGunDatas().front(), 50));
    EXPECT_FALSE(sampleShown());
    EXPECT_TRUE(sector._rewardImg->GetSceneObject()->IsActiveSelf());
}

// The sector names are what the player reads, never the table's template names.
TEST_F(LuckyWheelTest, SectorNamesAreShownNamesNotTemplateNames)
{
    game::UIRotatePanel* wheel = Open();
    ASSERT_NE(wheel, nullptr);
    game::AwardItem& sector = *wheel->_awardItemList[2];
    ASSERT_TRUE(sector.text_Name);
    const auto equip = [&](std::string_view name) {
        for (const auto& row : Medium().m_equipDatas)
            if (row->Name == name) return row;
        // The empty pointer is spelled out because both returns must have the same type for the
        // lambda's return type to be deduced.
        return std::shared_ptr<game::EquipData>();
    };
    const auto attachment = [&](std::string_view name) {
        for (const auto& row : Medium().m_weaponEquipDatas)
            if (row->Name == name) return row;
        return std::shared_ptr<game::WeaponEquipData>();
    };
    const auto gun = Medium().GetGunDatas().front();
    struct Case
    {
        // A function rather than a ready value, because the kinds of card take different Init
        // arguments.
        std::function<void(game::RewardCardItem&)> fill;
        std::string shown;
    };
    // Equipment names gain a space and a star sign, so BodyArmor3 reads "Body Armor 3" and a star.
    // A tattoo shows its number, and a gun shows the ShowName of its table row.
    const Case cases[] = {
        {[&](game::RewardCardItem& c) { c.Init(CardEnum::EQUIP, equip("BodyArmor3")); }, "Body Armor 3\u2605"},
        {[&](game::RewardCardItem& c) { c.Init(CardEnum::WEAPONEQUIP, attachment("Bullet1")); }, "Bullet 1\u2605"},
        {[&](game::RewardCardItem& c) { c.Init(CardEnum::WEAPONEQUIP, attachment("Clip2")); }, "Clip 2\u2605"},
        {[&](game::RewardCardItem& c) { c.Init(CardEnum::TATTO, 9); }, "TATTOO #9"},
        {[&](game::RewardCardItem& c) { c.Init(CardEnum::WEAPON, gun, 50); }, gun->ShowName},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.shown);
        auto card = std::make_shared<game::RewardCardItem>();
        test.fill(*card);
        sector.Init(2, card);
        EXPECT_EQ(sector.text_Name->text, test.shown);
    }
}

TEST_F(LuckyWheelTest, AVideoSpinStartsOnlyWhenTheVideoPaysOut)
{
    // With the free draw already used, Free has to go through the video.
    Save().IsFreePrizeDraw = false;
    game::UIRotatePanel* wheel = Open();
    wheel->Free();
    EXPECT_EQ(Medium().WhitchAds, 1);
    EXPECT_FALSE(wheel->_isRotating);
    // The broadcast plays the part of the video's payout; until it arrives the wheel stands still.
    game::EventCenter::Broadcast(game::EventTypeEnum::RewardADRotatePanelFree);
    EXPECT_TRUE(wheel->_isRotating);
}

TEST_F(LuckyWheelTest, WithoutAStarOneSkillThereIsNoSkillPrize)
{
    // Changed before Open, so the prizes on show are already drawn against a save whose one skill
    // is not star 1.
    auto& skills = *Save().SaveSkillDataDic;
    skills.clear();
    skills.emplace(4, std::make_shared<game::SaveSkillData>(1, 1));  // star 2
    game::UIRotatePanel* wheel = Open();
    for (const auto& list : {wheel->_awardItemList, wheel->_prizeAddItemList})
        for (const auto& item : list)
            EXPECT_NE(item->_rewardCardItem->Type, CardEnum::SKILL);
    // At the usual share of 0.25, 500 draws without a skill would be practically impossible, so a
    // pass means the skill band is really gone.
    for (int i = 0; i < 500; ++i)
        ASSERT_NE(wheel->DrawPrize()->Type, CardEnum::SKILL);
}

TEST_F(LuckyWheelTest, AWheelClosedBeforeItsExtraPrizesCameStillOffersThem)
{
    game::UIRotatePanel* wheel = Open();
    // Keeps the card objects themselves, so the check after reopening can tell kept prizes from
    // newly drawn ones.
    std::vector<std::shared_ptr<game::RewardCardItem>> prizes;
    for (const auto& item : wheel->_awardItemList)
        prizes.push_back(item->_rewardCardItem);
    wheel->Get();
    FinishSpin(*wheel);
    // The won card is paid out and its panel closes before the extra prizes come.
    for (int frame = 0; frame < 300 && TopPanel() != "UIRotatePanel"; ++frame)
        RunFrames(1);
    ASSERT_EQ(TopPanel(), "UIRotatePanel");
    // Confirms that the close below happens in the gap between the payout and the arrival of the
    // extra prizes.
    ASSERT_FALSE(wheel->_prizeAddItemList[0]->isLucency);
    game::UIManager::Instance()->PopPanel("UIRotatePanel");
    RunFor(3.0f);
    wheel = Open();
    EXPECT_FALSE(wheel->isChooseSkill);
    for (std::size_t i = 0; i < prizes.size(); ++i)
        EXPECT_EQ(wheel->_awardItemList[i]->_rewardCardItem, prizes[i]) << i;  // reopening keeps the prizes
    RunFor(3.0f);
    EXPECT_TRUE(wheel->_prizeAddItemList[0]->isLucency);
}

}  // namespace
