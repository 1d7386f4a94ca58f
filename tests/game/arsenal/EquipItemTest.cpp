/*
 * Checks how an equipment card turns a record into a stat label, a star colour and an icon
 * position. The label tests call the static EquipItem::Label without a scene, while the card tests
 * instantiate the real template once the content and the icon atlas are registered. Item builds
 * the equipment records for both groups. On a card, SetShow draws the text and colour of the
 * record it is given, and Init also keeps that record with its grid kind and places the icon.
 */
#include "content/ContentRegistry.h"
#include "content/arsenal/GearPanels.h"
#include "engine/atlas/SpriteAtlasLoader.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/framework/state/MediumManager.h"
#include "game/menus/arsenal/EquipItem.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {
using game::EquipEnum;
using game::EquipItem;
using game::WeaponEquipEnum;

// All four stats get the same number, so a caller need not know which field a kind's label reads.
std::shared_ptr<game::EquipData> Item(EquipEnum kind, float stat, float strengthen, int star = 1)
{
    auto item = std::make_shared<game::EquipData>();
    item->EquipEnum = kind;
    item->Name = std::string(game::EnumName(kind)) + std::to_string(star);
    item->Defence = item->Health = item->MoveSpeed = item->Damage = stat;
    item->Strengthen = strengthen;
    item->Star = star;
    return item;
}

struct EquipLabelCase
{
    EquipEnum kind;
    float stat, strengthen;
    const char* label;
};

class EquipLabelTest : public ::testing::TestWithParam<EquipLabelCase>
{};

TEST_P(EquipLabelTest, ShowsTheKindsStatWithItsStrengtheningRoundedHalfToEven)
{
    const EquipLabelCase& row = GetParam();
    // Label returns an optional. value_or turns an empty one into "none", so the kind without a
    // label fits in the same table.
    EXPECT_EQ(EquipItem::Label(*Item(row.kind, row.stat, row.strengthen)).value_or("none"), row.label);
}

INSTANTIATE_TEST_SUITE_P(EquipItem, EquipLabelTest,
                         ::testing::Values(EquipLabelCase{EquipEnum::Glass, 10.0f, 0.0f, "DE+10"},
                                           EquipLabelCase{EquipEnum::Glass, 10.0f, 15.0f, "DE+12"},
                                           EquipLabelCase{EquipEnum::Glove, 5.0f, 10.0f, "DA+6"},
                                           EquipLabelCase{EquipEnum::Shoe, 40.0f, 12.5f, "AG+45"},
                                           EquipLabelCase{EquipEnum::Helmet, 25.0f, 2.0f, "DE+26"},
                                           EquipLabelCase{EquipEnum::BodyArmor, 50.0f, 20.0f, "HE+60"},
                                           EquipLabelCase{EquipEnum::Medicine, 3.0f, 50.0f, "HE+4"},
                                           EquipLabelCase{EquipEnum::None, 3.0f, 0.0f, "none"}));

// Whole values print without decimals and fractions keep theirs, so 8.0 gives 8% and 3.25 gives
// 3.25%. The value 9 lies outside the named kinds and must yield no label.
TEST(EquipItemAttachmentLabel, ShowsTheSlotsValueAsAPercent)
{
    const struct
    {
        WeaponEquipEnum kind;
        float value;
        const char* label;
    } table[] = {{WeaponEquipEnum::Clip, 8.0f, "Am+8%"},
                 {WeaponEquipEnum::Bullet, 7.5f, "Fi+7.5%"},
                 {WeaponEquipEnum::Barrel, 12.0f, "Cr+12%"},
                 {WeaponEquipEnum::Mirror, 3.25f, "Ac+3.25%"},
                 {static_cast<WeaponEquipEnum>(9), 1.0f, "none"}};
    for (const auto& row : table) {
        game::WeaponEquipData attachment;
        attachment.WeaponEquipEnum = row.kind;
        attachment.Damage = attachment.Critc = attachment.Accurate = row.value;
        // The int field cuts 7.5 to 7, so the row expecting 7.5% shows that the Bullet kind's
        // label comes from one of the float fields instead.
        attachment.Bullet = static_cast<int>(row.value);
        EXPECT_EQ(EquipItem::Label(attachment).value_or("none"), row.label);
    }
}

// The card template with the game's atlases and colours.
class EquipItemCardTest : public testing_support::EngineFixture
{
protected:
    EquipItemCardTest()
    {
        content::RegisterContent();
        // The atlas goes in before the card is made, since the Init test expects the icon to have
        // a sprite.
        game::MediumManager::Instance()->AddSpriteAtlas(
            "EquipIconAtlas", engine::Resources::Load<engine::SpriteAtlas>("Prefabs/UI/EquipIconAtlas"));
        RunFrames(1);
        card = engine::Instantiate(content::EquipItemPath)->GetComponent<EquipItem>();
    }
    ~EquipItemCardTest() override { engine::SceneRegistry::Clear(); }
    engine::Vector3 IconAt() const { return card->image_Equip->GetTransform()->GetLocalPosition(); }

    EquipItem* card = nullptr;
};

TEST_F(EquipItemCardTest, StarsOneToFourHaveTheirColoursAndEveryOtherStarTheFifth)
{
    const game::LevelColorInfo& colors = game::MediumManager::Instance()->LevelColorInfo;
    // Stars 0 and 7 lie on either side of the valid range and fall back to the fifth colour
    // instead of failing.
    const std::pair<int, engine::Color> table[] = {{1, colors.LevelOne},  {2, colors.LevelTwo},  {3, colors.LevelThree},
                                                   {4, colors.LevelFour}, {5, colors.LevelFive}, {0, colors.LevelFive},
                                                   {7, colors.LevelFive}};
    for (const auto& [star, colour] : table) {
        card->SetShow(*Item(EquipEnum::Helmet, 5.0f, 0.0f, star));
        EXPECT_EQ(card->_propText->color, colour) << star;
    }
}

TEST_F(EquipItemCardTest, InitBindsTheRecordAndPlacesTheIconWhileSetShowOnlyDraws)
{
    ASSERT_NE(card, nullptr);
    auto helmet = Item(EquipEnum::Helmet, 10.0f, 0.0f, 3);
    helmet->ID = 7;
    card->Init(helmet, game::GridEnum::Grid);
    EXPECT_EQ(card->equipData, helmet);
    EXPECT_EQ(card->ID, 7);
    EXPECT_EQ(card->GetGridEnum(), game::GridEnum::Grid);
    EXPECT_EQ(IconAt(), (engine::Vector3{0.0f, 20.0f, 0.0f}));
    EXPECT_EQ(card->_propText->text, "DE+10");
    EXPECT_NE(card->image_Equip->sprite, nullptr);

    // Binding the same record again with the other grid kind moves the icon from y 20 to 0, so the
    // place depends on the grid kind and not on the record.
    card->Init(helmet, game::GridEnum::Equip);
    EXPECT_EQ(IconAt(), (engine::Vector3{0.0f, 0.0f, 0.0f}));
    card->SetShow(*Item(EquipEnum::Shoe, 40.0f, 12.5f));
    EXPECT_EQ(IconAt(), (engine::Vector3{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(card->_propText->text, "AG+45");
    EXPECT_EQ(card->equipData, helmet);
    EXPECT_EQ(card->GetGridEnum(), game::GridEnum::Equip);
}

TEST_F(EquipItemCardTest, AKindWithoutAStatKeepsTheLabelButTakesTheStarColour)
{
    // The glove draws first to leave a known text, 5.5 rounded to 6. The None record then changes
    // the colour alone, which shows that the two are set independently.
    card->SetShow(*Item(EquipEnum::Glove, 5.0f, 10.0f, 1));
    card->SetShow(*Item(EquipEnum::None, 99.0f, 0.0f, 4));
    EXPECT_EQ(card->_propText->text, "DA+6");
    EXPECT_EQ(card->_propText->color, game::MediumManager::Instance()->LevelColorInfo.LevelFour);
}

}  // namespace
