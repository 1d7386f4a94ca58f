/*
 * Tests the gun previews, which film a gun model into a picture, and the icons made from those
 * pictures. Icons appear over several frames, both as sprites in MediumManager and as files in a
 * cache folder, so tests that need them first wait for AllIcons. The other tests create previews
 * directly or reach them through the weapon and reward panels. They check which card receives a
 * finished icon, how tattoos are laid over a gun, and when a preview films, turns or goes away.
 */
#include "engine/core/Find.h"
#include "engine/core/Resources.h"
#include "engine/platform/File.h"
#include "engine/render/ImageIO.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/EventData.h"
#include "game/menus/arsenal/UIWeaponRewardPanel.h"
#include "game/menus/arsenal/Weapon3DItem.h"
#include "game/menus/arsenal/WeaponIconFiller.h"
#include "tests/game/arsenal/ArsenalFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {
using game::UIPanelType;
using game::Weapon3DItem;

class GunPreviewTest : public arsenal_test::ArsenalFixture
{
protected:
    game::MediumManager& Medium() { return *game::MediumManager::Instance(); }
    bool HasIcon(const std::string& name) { return Medium().m_gunSpriteDic.contains(name); }
    // Every gun of the table has its icon, in memory and on disk.
    bool AllIcons()
    {
        for (const auto& gun : Medium().GetGunDatas())
            if (!HasIcon(gun->GunName) || !std::filesystem::exists(Weapon3DItem::IconPath(gun->GunName))) return false;
        return true;
    }
    // Counts fully opaque pixels alone, so soft edges with partial alpha are left out of the gun's
    // area.
    static int OpaquePixels(const engine::Texture2D& image)
    {
        int count = 0;
        for (const engine::Color32 pixel : image.GetPixels32())
            count += pixel.a == 255 ? 1 : 0;
        return count;
    }
};

TEST_F(GunPreviewTest, AnIconIsTheGunOnAClearGroundWrittenToTheCacheAndRenderingAgainReplacesIt)
{
    // The start renders icons itself, so the test waits for them to finish, for up to 900 frames.
    // Rifle1 then has an earlier sprite to compare with.
    ASSERT_TRUE(RunUntil([&] { return AllIcons(); }, 900));
    Weapon3DItem* preview = Weapon3DItem::Create("Rifle1", nullptr);
    ASSERT_NE(preview, nullptr);
    const auto before = Medium().m_gunSpriteDic.at("Rifle1");
    preview->SaveCamereRenderTexture("Rifle1", true);
    RunFrames(2);

    const auto after = Medium().m_gunSpriteDic.at("Rifle1");
    EXPECT_NE(after, before);
    // The camera films for the capture alone and must be off again afterwards.
    EXPECT_FALSE(preview->_itemCamera->GetSceneObject()->IsActiveSelf());
    const auto file = engine::ImageIO::LoadImageFile(Weapon3DItem::IconPath("Rifle1"));
    ASSERT_TRUE(file);
    const auto picture = preview->GetRenderTexture();
    EXPECT_EQ(file->GetWidth(), picture->GetWidth());
    EXPECT_EQ(file->GetHeight(), picture->GetHeight());
    // The gun covers a good part of the picture and leaves its corners clear.
    const int opaque = OpaquePixels(*file);
    // The gun must fill more than a twentieth and less than half of the picture. An empty render
    // fails the first bound and a filled background the second.
    EXPECT_GT(opaque, file->GetWidth() * file->GetHeight() / 20);
    EXPECT_LT(opaque, file->GetWidth() * file->GetHeight() / 2);
    EXPECT_EQ(file->GetPixel(0, 0).a, 0);
    EXPECT_EQ(file->GetPixels32(), after->GetTexture()->GetPixels32());
    // The dot after the name keeps other guns whose names start the same way out of the count.
    // Exactly one match means the new file replaced the old one and nothing else was left beside
    // it.
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Weapon3DItem::IconFolder()))
        files += entry.path().filename().string().starts_with("Rifle1.") ? 1 : 0;
    EXPECT_EQ(files, 1u);
}

TEST_F(GunPreviewTest, MissingAndDamagedIconsAreRenderedAndAGoodCacheIsReadNotRedrawn)
{
    ASSERT_TRUE(RunUntil([&] { return AllIcons(); }, 900));
    // A broken file and a lost one, found by the next start.
    engine::File::WriteText(Weapon3DItem::IconPath("Pistol1"), "not a picture");
    std::filesystem::remove(Weapon3DItem::IconPath("SMG1"));
    std::map<std::string, std::filesystem::file_time_type> written;
    // SMG1's file has just been removed and last_write_time throws for a missing path, so Rifle1's
    // time is read in its place. The later comparison skips SMG1 and Pistol1, as both are expected
    // to be written again.
    for (const auto& gun : Medium().GetGunDatas())
        written[gun->GunName] =
            std::filesystem::last_write_time(Weapon3DItem::IconPath(gun->GunName == "SMG1" ? "Rifle1" : gun->GunName));

    // The restart drops the sprites held in memory, so the content and the manager are set up
    // again and the icons have to come from the disk or a new render.
    Restart();
    content::RegisterContent();
    game::MediumManager::Instance();
    RunFrames(1);
    GetEngine().GetSceneManager().LoadScene("界面");
    ASSERT_TRUE(RunUntil([&] { return AllIcons(); }, 300));
    RunFrames(5);
    EXPECT_TRUE(engine::ImageIO::LoadImageFile(Weapon3DItem::IconPath("Pistol1")));
    // An unchanged write time is the proof that a good file was read and not drawn again.
    for (const auto& [name, time] : written)
        if (name != "Pistol1" && name != "SMG1") {
            EXPECT_EQ(std::filesystem::last_write_time(Weapon3DItem::IconPath(name)), time) << name;
        }
    EXPECT_TRUE(engine::FindObjectsOfType<Weapon3DItem>(true).empty());
}

TEST_F(GunPreviewTest, TheCardWaitingForAnIconWithoutItsTattooGetsItAndTheSelectedCardOnlyItsOwnGun)
{
    game::UIWeaponPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    RunFrames(10);
    game::WeaponItem* main = CardOf(*panel, 1);
    game::WeaponItem* other = CardOf(*panel, 2);
    ASSERT_TRUE(main && other);
    EXPECT_EQ(main->weaponIcon->sprite, Medium().m_gunSpriteDic.at(main->data->GunName));

    // A reward panel's render of another gun leaves the selected card alone.
    const auto mainIcon = main->weaponIcon->sprite;
    // This render passes false and no card is registered as waiting, so the selected card must
    // keep its sprite.
    Weapon3DItem* reward = Weapon3DItem::Create(other->data->GunName, nullptr);
    reward->SaveCamereRenderTexture(other->data->GunName, false);
    RunFrames(2);
    EXPECT_EQ(main->weaponIcon->sprite, mainIcon);

    // Marks the other card as the one waiting for an icon. When the render is done the card takes
    // the new sprite, the mark is cleared and the helper preview is switched off.
    Medium().ClearWeaponItem = other->GetSceneObject();
    Weapon3DItem* aside = Weapon3DItem::Create(other->data->GunName, nullptr);
    aside->SaveCamereRenderTexture(other->data->GunName, true);
    RunFrames(2);
    EXPECT_EQ(other->weaponIcon->sprite, Medium().m_gunSpriteDic.at(other->data->GunName));
    EXPECT_FALSE(Medium().ClearWeaponItem);
    EXPECT_FALSE(aside->GetSceneObject()->IsActiveSelf());
    EXPECT_EQ(main->weaponIcon->sprite, mainIcon);
}

TEST_F(GunPreviewTest, TattooOffsetsNeedTheTattooLayerFirstAndMoveOneAxisAtATime)
{
    Weapon3DItem* preview = Weapon3DItem::Create("Rifle1", nullptr);
    ASSERT_NE(preview, nullptr);
    // Without a tattoo layer the call has no effect: no original material is kept and the offset
    // stays at zero.
    preview->SetXYOffset(true, 0.3f);
    EXPECT_FALSE(preview->originalMat);
    const auto body = preview->MyMat->sharedMaterials.front();
    EXPECT_EQ(body->GetTextureOffset("_ceng2"), engine::Vector2(0.0f, 0.0f));

    auto tattoo = std::make_shared<engine::Texture2D>(4, 4);
    preview->SetMat(tattoo);
    EXPECT_EQ(preview->originalMat, body);
    EXPECT_EQ(body->GetTexture("_ceng2"), tattoo);
    // True sets x and false sets y. Each call replaces its axis and does not add to it, so x ends
    // at 0.1 and not 0.4, while y keeps -0.2.
    preview->SetXYOffset(true, 0.3f);
    preview->SetXYOffset(false, -0.2f);
    preview->SetXYOffset(true, 0.1f);
    EXPECT_EQ(body->GetTextureOffset("_ceng2"), engine::Vector2(0.1f, -0.2f));
    preview->SetMat(nullptr);
    EXPECT_FALSE(body->GetTexture("_ceng2"));

    // Each preview wears its own tattoo: another one of the same gun is untouched.
    Weapon3DItem* second = Weapon3DItem::Create("Rifle1", nullptr);
    preview->SetMat(tattoo);
    EXPECT_FALSE(second->MyMat->sharedMaterials.front()->GetTexture("_ceng2"));
}

TEST_F(GunPreviewTest, APreviewFilmsItsTattooOverTheGun)
{
    Weapon3DItem* preview = Weapon3DItem::Create("Rifle1", nullptr);
    ASSERT_NE(preview, nullptr);
    // The camera has to be on, because each count runs a frame and then reads the picture that
    // frame filmed.
    preview->_itemCamera->GetSceneObject()->SetActive(true);
    const auto redPixels = [&] {
        RunFrames(1);
        int red = 0;
        for (const engine::Color32 pixel : preview->GetRenderTexture()->ReadPixels())
            red += pixel.a == 255 && pixel.r > 2 * pixel.g + 40 ? 1 : 0;
        return red;
    };
    EXPECT_EQ(redPixels(), 0);
    preview->SetMat(std::make_shared<engine::Texture2D>(2, 2, engine::Color32(200, 0, 0, 255)));
    EXPECT_GT(redPixels(), 200) << "the body shows the tattoo";
}

TEST_F(GunPreviewTest, AGunNameOutsideTheTableHasNoPreview)
{
    // An unknown name gives null and not an empty preview, and the log names the prefab path that
    // was tried.
    EXPECT_EQ(Weapon3DItem::Create("NoSuchGun", nullptr), nullptr);
    EXPECT_TRUE(log.HasError("Prefabs/3DWeapon/NoSuchGun"));
}

TEST_F(GunPreviewTest, TheArsenalShowsTheMainWeaponInItsPictureAndADragOnThePictureTurnsIt)
{
    game::UIWeaponPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    RunFrames(10);
    Weapon3DItem* shown = panel->Last_ShowWeapon.Get();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(panel->Weapon3DImage->texture, shown->GetRenderTexture());
    EXPECT_TRUE(shown->_itemCamera->GetSceneObject()->IsActiveSelf());

    // The handlers are called directly, so the event must say by hand which object was pressed;
    // the panel uses that to decide whether a drag turns the gun.
    engine::PointerEventData press(nullptr);
    press.pointerPressRaycast.gameObject = panel->Weapon3DImage->GetSceneObject();
    press.position = {500.0f, 300.0f};
    panel->OnPointerDown(press);
    RunFrames(1);
    press.position = {540.0f, 300.0f};
    panel->OnDrag(press);
    RunFrames(2);
    panel->OnPointerUp(press);
    RunFrames(1);
    // Moving 40 to the right turns the model by -20 degrees, half a degree per pixel, which reads
    // as 340.
    EXPECT_NEAR(shown->Model()->GetLocalEulerAngles().y, 340.0f, 0.01f);

    // A press elsewhere turns nothing.
    press.pointerPressRaycast.gameObject = panel->text_Name->GetSceneObject();
    panel->OnPointerDown(press);
    press.position = {700.0f, 300.0f};
    panel->OnDrag(press);
    RunFrames(2);
    EXPECT_NEAR(shown->Model()->GetLocalEulerAngles().y, 340.0f, 0.01f);

    // Choosing the sub weapon puts its preview in place of the old one.
    CardOf(*panel, 2)->SelectWeapon();
    RunFrames(3);
    EXPECT_NE(panel->Last_ShowWeapon.Get(), shown);
    EXPECT_FALSE(shown->GetSceneObject()->IsActiveSelf());
    EXPECT_EQ(panel->Weapon3DImage->texture, panel->Last_ShowWeapon->GetRenderTexture());

    // Closing keeps the preview as the last one shown but stops its camera, so a hidden panel does
    // not go on filming.
    panel->ClosePanel();
    RunFrames(1);
    EXPECT_FALSE(panel->Last_ShowWeapon->_itemCamera->GetSceneObject()->IsActiveSelf());
}

TEST_F(GunPreviewTest, TheNewGunPanelKeepsOnePreviewWhileOpenAndNoneAfterClosing)
{
    ASSERT_TRUE(RunUntil([&] { return AllIcons(); }, 900));
    game::MediumManager::Instance()->WeaponStoreSelectGunData = Medium().GetGunDatas()[5];
    game::UIManager::Instance()->PushPanel(UIPanelType::UIWeaponRewardPanel);
    RunFrames(2);
    auto* panel =
        dynamic_cast<game::UIWeaponRewardPanel*>(game::UIManager::Instance()->GetUI(UIPanelType::UIWeaponRewardPanel));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->_weapon3DItem);
    EXPECT_EQ(panel->_weaponImg->texture, panel->_weapon3DItem->GetRenderTexture());
    // Closed and pushed again with no frame in between, so the first preview must not survive
    // beside the second.
    panel->ClosePanel();
    game::UIManager::Instance()->PushPanel(UIPanelType::UIWeaponRewardPanel);
    RunFrames(3);
    const auto previews = engine::FindObjectsOfType<Weapon3DItem>();
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(previews.front(), panel->_weapon3DItem.Get());
    // It keeps filming and sways once its icon is made.
    EXPECT_TRUE(panel->_weapon3DItem->_itemCamera->GetSceneObject()->IsActiveSelf());
    // The name belongs to the swaying model, so it tells that the preview has moved on from making
    // its icon.
    EXPECT_EQ(panel->_weapon3DItem->Model()->GetSceneObject()->GetName(), "temp");
    panel->ClosePanel();
    RunFrames(1);
    EXPECT_TRUE(engine::FindObjectsOfType<Weapon3DItem>().empty());
}

}  // namespace
