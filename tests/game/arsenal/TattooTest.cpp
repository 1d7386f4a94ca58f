/*
 * Tests the tattoo page of the weapon panel: putting a tattoo on, clearing it, listing newly won
 * ones and sliding them over the gun. A gun keeps two fields for its tattoo, the name in Tatto and
 * the position in the owned list in TattoID, with the offsets beside them. OpenPage writes the
 * owned list into the save and then opens the panel, so guns are dressed before it is called.
 * Results are read from the gun data, the entry's parts and the _ceng2 texture of the shown gun's
 * material.
 */
#include "engine/core/Resources.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/RecyclingListItem.h"
#include "game/menus/arsenal/PaintItem.h"
#include "game/menus/arsenal/Weapon3DItem.h"
#include "tests/game/arsenal/ArsenalFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {
using game::PaintItem;

// The arsenal with three owned tattoos (numbers 3, 7 and 12), its tattoo page open. Guns 1 (main), 2 (sub) and 3
// are owned.
class TattooTest : public arsenal_test::ArsenalFixture
{
protected:
    game::UIWeaponPanel* OpenPage(std::vector<int> owned = {3, 7, 12})
    {
        Save().SaveTattoDataList.emplace(std::move(owned));
        game::UIWeaponPanel* panel = Open();
        panel->SetPaintPage(true);
        RunFrames(3);
        return panel;
    }
    // Null when no view shows that index. Views are recycled, so a pointer kept across a refresh
    // may belong to another index by then.
    PaintItem* Entry(game::UIWeaponPanel& panel, int index)
    {
        engine::RecyclingListItem* item = panel.paintListView->GetShownItemByItemIndex(index);
        return item ? item->GetSceneObject()->GetComponent<PaintItem>() : nullptr;
    }
    static bool Shown(const engine::Ref<engine::SceneObject>& part) { return part && part->IsActiveSelf(); }
    static bool Shown(const engine::Ref<engine::Button>& part)
    {
        return part && part->GetSceneObject()->IsActiveSelf();
    }
    // Null when the shown gun wears no tattoo.
    std::shared_ptr<engine::Texture> LayerOf(game::UIWeaponPanel& panel)
    {
        return panel.Last_ShowWeapon->MyMat->sharedMaterials.front()->GetTexture("_ceng2");
    }
};

TEST_F(TattooTest, UsingATattooPutsItOnTheMainWeaponAndReplacesTheOneItWore)
{
    Gun(1)->Tatto = "Tatto3";
    // Position 0 of the owned list 3, 7, 12 is number 3, so name and position agree.
    Gun(1)->TattoID = 0;
    game::UIWeaponPanel* panel = OpenPage();
    ASSERT_TRUE(Entry(*panel, 0) && Entry(*panel, 1));
    EXPECT_TRUE(Shown(Entry(*panel, 0)->Select));
    EXPECT_TRUE(Shown(Entry(*panel, 0)->mainGunUsed));
    EXPECT_FALSE(Shown(Entry(*panel, 0)->btn_Use));
    EXPECT_TRUE(Shown(Entry(*panel, 1)->btn_Use));
    EXPECT_EQ(LayerOf(*panel), engine::Resources::Load<engine::Texture2D>("Prefabs/UI/Tatto/Tatto3"));

    // Deleted so that the file found at the end must have been written by the new drawing.
    std::filesystem::remove(game::Weapon3DItem::IconPath("Rifle1"));
    Entry(*panel, 1)->UseTatto();
    RunFrames(6);
    EXPECT_EQ(Gun(1)->Tatto, "Tatto7");
    EXPECT_EQ(Gun(1)->TattoID, 1);
    EXPECT_EQ(LayerOf(*panel), engine::Resources::Load<engine::Texture2D>("Prefabs/UI/Tatto/Tatto7"));
    EXPECT_TRUE(Shown(Entry(*panel, 0)->btn_Use));
    EXPECT_FALSE(Shown(Entry(*panel, 0)->Select));
    EXPECT_TRUE(Shown(Entry(*panel, 1)->Select));
    EXPECT_EQ(Entry(*panel, 1)->text_GunName->text, "Rifle1");
    // The icon is drawn again with the new tattoo.
    EXPECT_TRUE(std::filesystem::exists(game::Weapon3DItem::IconPath("Rifle1")));
}

TEST_F(TattooTest, ClearingAnotherGunsTattooRedrawsItsIconAndLeavesTheMainWeaponAlone)
{
    Gun(1)->Tatto = "Tatto3";
    Gun(1)->TattoID = 0;
    Gun(3)->Tatto = "Tatto12";
    Gun(3)->TattoID = 2;
    Gun(3)->XValue = 0.25f;
    game::UIWeaponPanel* panel = OpenPage();
    RunFrames(120);  // the menu's first icons are made
    PaintItem* worn = Entry(*panel, 2);
    ASSERT_TRUE(worn);
    EXPECT_FALSE(Shown(worn->mainGunUsed));
    // Both are kept from before the clearing: the main gun's layer must stay the same and the
    // sprite of SMG1, gun 3, must change.
    const auto mainLayer = LayerOf(*panel);
    const auto before = game::MediumManager::Instance()->GetGunSprite("SMG1");

    worn->ClearUse();
    RunFrames(6);
    EXPECT_EQ(Gun(3)->Tatto, "");
    // -1 stands for no tattoo, since 0 is a real position in the list.
    EXPECT_EQ(Gun(3)->TattoID, -1);
    EXPECT_EQ(Gun(3)->XValue, 0.25f);  // the offsets stay with the gun
    // The refresh may show the entry in another view.
    EXPECT_TRUE(Shown(Entry(*panel, 2)->btn_Use));
    EXPECT_EQ(LayerOf(*panel), mainLayer);
    EXPECT_EQ(Gun(1)->Tatto, "Tatto3");
    // The gun's card took its new icon, drawn aside without the tattoo, and the side preview is gone.
    ASSERT_TRUE(panel->Other_ClearWeapon);
    EXPECT_FALSE(panel->Other_ClearWeapon->GetSceneObject()->IsActiveSelf());
    EXPECT_FALSE(panel->Other_ClearWeapon->MyMat->sharedMaterials.front()->GetTexture("_ceng2"));
    EXPECT_NE(game::MediumManager::Instance()->GetGunSprite("SMG1"), before);
    EXPECT_EQ(CardOf(*panel, 3)->weaponIcon->sprite, game::MediumManager::Instance()->GetGunSprite("SMG1"));
    EXPECT_FALSE(game::MediumManager::Instance()->ClearWeaponItem);

    // Clearing the main weapon's takes it off the shown preview.
    Entry(*panel, 0)->ClearUse();
    RunFrames(2);
    EXPECT_EQ(Gun(1)->TattoID, -1);
    EXPECT_FALSE(LayerOf(*panel));
}

TEST_F(TattooTest, AnEntryNamesTheFirstWearerInKeyOrderAndARewardCardHasNoUseState)
{
    // Only the position is set, which shows that the wearer is looked up by TattoID and not by
    // name. Guns 2 and 3 both match, and the lower key wins.
    Gun(2)->TattoID = 1;
    Gun(3)->TattoID = 1;
    game::UIWeaponPanel* panel = OpenPage();
    PaintItem* entry = Entry(*panel, 1);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->usedgunID, 2);
    EXPECT_EQ(entry->text_GunName->text, "Pistol1");
    EXPECT_FALSE(Shown(entry->mainGunUsed));
    EXPECT_EQ(entry->tattoName, "Tatto7");

    entry->Fresh("Tatto7", 1, true);
    EXPECT_FALSE(Shown(entry->Select));
    EXPECT_FALSE(Shown(entry->mainGunUsed));
    EXPECT_FALSE(Shown(entry->btn_Use));
    // Its sample films the tattoo into its own picture.
    RunFrames(2);
    EXPECT_EQ(entry->Icon_Paint->texture, entry->Camera3D->targetTexture);
    // Counts the pixels that are not fully transparent. More than a quarter of the square picture
    // must be covered, so a picture left transparent fails.
    int drawn = 0;
    for (const auto pixel :
         std::static_pointer_cast<engine::RenderTexture>(entry->Camera3D->targetTexture)->ReadPixels())
        drawn += pixel.a > 0 ? 1 : 0;
    EXPECT_GT(drawn, PaintItem::PictureWidth * PaintItem::PictureWidth / 4);
}

TEST_F(TattooTest, TattoosWonWhileTheListWasEmptyShowAtTheNextEntry)
{
    game::UIWeaponPanel* panel = OpenPage({});
    EXPECT_FALSE(Entry(*panel, 0));
    panel->ClosePanel();
    RunFrames(1);
    // Added to the save while the panel is closed, so the entry can only appear if entering reads
    // the list again.
    Save().SaveTattoDataList->push_back(5);
    game::UIManager::Instance()->PushPanel(game::UIPanelType::UIWeaponPanel);
    RunFrames(3);
    ASSERT_TRUE(Entry(*panel, 0));
    EXPECT_EQ(Entry(*panel, 0)->tattoName, "Tatto5");
}

TEST_F(TattooTest, TheSlidersMoveTheTattooAndStoreTheOffsetsOnTheShownGun)
{
    Gun(1)->Tatto = "Tatto3";
    Gun(1)->TattoID = 0;
    game::UIWeaponPanel* panel = OpenPage();
    // Setting a slider's value also runs its change handler, which writes the gun and the
    // material.
    panel->XSlider->SetValue(0.3f);
    panel->YSlider->SetValue(-0.1f);
    EXPECT_EQ(Gun(1)->XValue, 0.3f);
    EXPECT_EQ(Gun(1)->YValue, -0.1f);
    EXPECT_EQ(panel->Last_ShowWeapon->MyMat->sharedMaterials.front()->GetTextureOffset("_ceng2"),
              engine::Vector2(0.3f, -0.1f));
    // Showing another gun sets the sliders to its own offsets.
    Gun(2)->XValue = -0.2f;
    CardOf(*panel, 2)->SelectWeapon();
    RunFrames(2);
    EXPECT_EQ(panel->XSlider->GetValue(), -0.2f);
    EXPECT_EQ(panel->YSlider->GetValue(), 0.0f);
    // Moving the sliders to gun 2's offsets must not write them back onto gun 1, which was shown
    // before.
    EXPECT_EQ(Gun(1)->XValue, 0.3f);
}

}  // namespace
