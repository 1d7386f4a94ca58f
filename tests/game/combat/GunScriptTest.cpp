/*
 * Plays a spawned player rig through scripted input and simulated frames, then reads what the gun
 * in hand, its holder and the view have become. The shared members such as rig, look, holder and
 * log come from CombatFixture, and Gun() follows the weapon currently in hand, so its result
 * changes after a switch. Most tests set up a target or a gun state, press a button, let time run
 * and check public fields. The waits matter, because reloads, switches, aiming and recoil recovery
 * finish over several frames and not in the press that starts them.
 */
#include "game/combat/GunScript.h"

#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ai/BehaviorTree.h"
#include "game/combat/CameraControl.h"
#include "game/combat/WeaponManager.h"
#include "game/enemies/MonsterAgent.h"
#include "game/framework/core/AnimatorUtil.h"
#include "game/framework/data/GunData.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "tests/game/combat/CombatFixture.h"

namespace combat_test {
namespace {

class GunScriptTest : public CombatFixture
{
protected:
    // Spawning in the constructor lets each test body use the rig, the holder and the gun from its
    // first statement.
    GunScriptTest() { SpawnRig(); }
};

TEST_F(GunScriptTest, TheSavedMainGunIsInHandAndTheSubGunWaits)
{
    ASSERT_NE(Gun(), nullptr);
    EXPECT_EQ(Gun()->GetSceneObject()->GetName(), "Rifle1");
    EXPECT_FALSE(holder->SubWeapon->IsActiveSelf());
    EXPECT_EQ(holder->SubWeapon->GetName(), "Pistol1");
    // The ID tells which slot is in hand: 1 for the main weapon and, after a switch, 2 for the sub
    // weapon.
    EXPECT_EQ(holder->nowEquipWeaponID, 1);
    EXPECT_EQ(holder->CrossHair->sprite, holder->_riflerHair);
    EXPECT_FALSE(Gun()->isEquiping);
    EXPECT_EQ(Gun()->currentAmmo, Gun()->BulletNumber);
}

TEST_F(GunScriptTest, EveryGunOfTheTableHasItsObjectAnimationsAndEffects)
{
    const auto& rows = game::MediumManager::Instance()->m_gunDatas;
    // Table and scene are tied together here: 40 rows need 40 children under the weapons parent. A
    // gun added to one side alone fails the counts or the search by name below.
    ASSERT_EQ(rows.size(), 40u);
    EXPECT_EQ(holder->_weaponsParent->GetChildCount(), 40);
    for (const auto& row : rows) {
        SCOPED_TRACE(row->GunName);
        engine::Transform* object = holder->_weaponsParent->Find(row->GunName);
        ASSERT_NE(object, nullptr);
        const auto* gun = object->GetSceneObject()->GetComponent<game::GunScript>();
        ASSERT_NE(gun, nullptr);
        const auto* animator = object->GetSceneObject()->GetComponent<engine::Animator>();
        for (const char* clip : {"TakeUp", "TakeDown", "Reload", "Knife", "Shoot", "Aim"})
            EXPECT_GT(game::AnimatorUtil::GetClipLength(animator, clip), 0.0f) << clip;
        // This has to be a fatal check, since the lines after it read through weaponStats.
        ASSERT_TRUE(gun->weaponStats);
        EXPECT_TRUE(gun->weaponStats->muzzleFlash && gun->weaponStats->shot && gun->weaponStats->sparks &&
                    gun->weaponStats->bulletHole);
        // Comparing two booleans checks both directions: a shotgun row must have the shotgun type,
        // and any other row must not. The sniper camera below is held to its row in the same way.
        EXPECT_EQ(gun->weaponStats->weaponType == game::WeaponType::SHOTGUN,
                  row->WeaponTypeEnum == game::WeaponTypeEnum::ShotGun);
        EXPECT_EQ(bool(gun->gunSRCamera), row->WeaponTypeEnum == game::WeaponTypeEnum::Sniper);
    }
}

TEST_F(GunScriptTest, BodyAndHeadShotsDeliverTheBulletDamageWithTheHeadShotMultiplier)
{
    for (const bool head : {false, true}) {
        SCOPED_TRACE(head ? "head" : "body");
        DummyHealth* dummy = PlaceDummy(6.0f, head);
        Tap("Fire1");
        ASSERT_EQ(dummy->hits.size(), 1u);
        const Hit& hit = dummy->hits[0];
        EXPECT_EQ(hit.UID, 1000);
        // Body and head hits carry the same damage and the same ratio; the part alone tells them
        // apart. The multiplier is therefore still unapplied when the hit arrives, and applying it
        // is left to the receiver.
        EXPECT_FLOAT_EQ(hit.damage, Gun()->bulletDamage);
        EXPECT_FLOAT_EQ(hit.headShotRatio, Gun()->headShotRatio);
        EXPECT_EQ(hit.part, head ? "Head" : "Untagged");
        EXPECT_EQ(hit.origin, Gun()->GetSceneObject());
        // The body dummy is put away so that it cannot take the head shot of the second pass. The
        // half second also lets the crosshair lose its hit colour, which is checked after the
        // loop.
        dummy->GetSceneObject()->SetActive(false);
        RunFor(0.5f);
    }
    EXPECT_GT(Gun()->bulletDamage, 0.0f);
    EXPECT_EQ(holder->CrossHair->color, engine::Color::White());  // the hit's red has passed
}

TEST_F(GunScriptTest, HoldingFireShootsAtTheGunsRateAndKicksTheViewUp)
{
    DummyHealth* dummy = PlaceDummy(6.0f, false);
    const int before = Gun()->currentAmmo;
    const float pitchBefore = look->arms->GetTransform()->GetEulerAngles().x;
    Hold("Fire1", 0.5f);
    const int shots = before - Gun()->currentAmmo;
    const float interval = 1.0f / Gun()->fireRate;
    // The margin absorbs the shot at the press and frame rounding. With an interval of 0.1 s, 5
    // shots are expected and 4 to 6 pass.
    EXPECT_NEAR(float(shots), 0.5f / interval, 1.5f);
    EXPECT_EQ(int(dummy->hits.size()), shots);
    EXPECT_GT(holder->crossHairScale, 1.0f);
    const float pitch = look->arms->GetTransform()->GetEulerAngles().x;
    // Angles are read as 0 to 360, so a view kicked just above level reads as, say, 358.
    // Subtracting 360 gives -2, which compares correctly with the pitch before the burst.
    EXPECT_LT(pitch > 180.0f ? pitch - 360.0f : pitch, pitchBefore);  // kicked upwards
    RunFor(0.4f);
    EXPECT_FLOAT_EQ(holder->crossHairScale, 1.0f);
}

TEST_F(GunScriptTest, AnEmptyMagazineReloadsAfterTheDelayAndTheReloadClip)
{
    game::GunScript* gun = Gun();
    const float clip = gun->GetClipLength("Reload");
    ASSERT_GT(clip, 1.0f);
    // Writing the count directly empties the magazine without any shots; the gun notices it in its
    // next frame and starts the reload by itself.
    gun->currentAmmo = 0;
    RunFrames(1);
    EXPECT_TRUE(gun->outOfAmmo);
    EXPECT_TRUE(gun->isReloading);
    Tap("Reload");  // already reloading: nothing more
    // An automatic reload lasts the 0.6 s delay plus the clip. This wait ends a little before that
    // moment and the next one passes it, so together they bracket the refill.
    RunFor(0.6f + clip - 0.1f);
    EXPECT_EQ(gun->currentAmmo, 0);
    RunFor(0.2f);
    EXPECT_EQ(gun->currentAmmo, gun->BulletNumber);
    EXPECT_FALSE(gun->outOfAmmo);
    EXPECT_FALSE(gun->isReloading);
}

TEST_F(GunScriptTest, TheReloadKeyRefillsAfterTheClipAndBlocksFireMeanwhile)
{
    game::GunScript* gun = Gun();
    gun->currentAmmo = 5;
    Input().TapKey(engine::KeyCode::R);  // through the input map
    RunFrames(2);
    ASSERT_TRUE(gun->isReloading);
    Hold("Fire1", 0.2f);
    EXPECT_EQ(gun->currentAmmo, 5);
    // A reload by key has no 0.6 s delay in front: the 0.2 s of held fire and one clip length are
    // enough to fill the magazine.
    RunFor(gun->GetClipLength("Reload"));
    EXPECT_EQ(gun->currentAmmo, gun->BulletNumber);
}

TEST_F(GunScriptTest, TheKnifeStrikesForTwentyWithinReachAndNotBeyond)
{
    DummyHealth* near = PlaceDummy(1.5f, false);
    Tap("Knife");
    RunFor(0.3f);
    ASSERT_EQ(near->hits.size(), 1u);
    EXPECT_FLOAT_EQ(near->hits[0].damage, 20.0f);
    EXPECT_EQ(Gun()->currentAmmo, Gun()->BulletNumber);  // no bullet spent
    // Left active, the near dummy would stand between the knife and the far one.
    near->GetSceneObject()->SetActive(false);

    DummyHealth* far = PlaceDummy(5.0f, false);
    // The first strike gets time to play out, so that the empty hit list below is due to distance
    // and not to a press that came too early.
    RunFor(0.6f);
    Tap("Knife");
    RunFor(0.3f);
    EXPECT_TRUE(far->hits.empty());
}

TEST_F(GunScriptTest, SwitchingPutsTheGunAwayForItsClipThenTakesTheOtherOne)
{
    // The pointer is kept because Gun() will return the pistol after the switch. The last check
    // compares against it to show that the same object comes back.
    game::GunScript* rifle = Gun();
    const float takeDown = rifle->GetClipLength("TakeDown");
    ASSERT_GT(takeDown, 0.0f);
    Tap("SwitchGun");
    EXPECT_TRUE(holder->isChanging);
    EXPECT_TRUE(rifle->isUnEquiping);
    Tap("SwitchGun");  // ignored during the switch
    RunFor(takeDown);
    EXPECT_FALSE(holder->isChanging);
    EXPECT_EQ(Gun()->GetSceneObject()->GetName(), "Pistol1");
    EXPECT_EQ(holder->nowEquipWeaponID, 2);
    EXPECT_EQ(holder->CrossHair->sprite, holder->_pistolHair);
    EXPECT_FALSE(rifle->GetSceneObject()->IsActiveSelf());
    EXPECT_EQ(holder->lastSelectWeapon.Get(), rifle->GetSceneObject());

    Tap("SwitchGun");
    RunFor(1.0f);
    EXPECT_EQ(Gun(), rifle);
}

TEST_F(GunScriptTest, SwitchingDuringTheAutomaticReloadLeavesTheMagazineEmptyUntilTakenUpAgain)
{
    game::GunScript* rifle = Gun();
    rifle->currentAmmo = 0;
    RunFrames(2);
    ASSERT_TRUE(rifle->isReloading);
    Tap("SwitchGun");
    RunFor(1.0f);
    EXPECT_EQ(rifle->currentAmmo, 0);
    Tap("SwitchGun");
    // The wait allows a second for the switch and then a full delay and clip, as for a reload
    // begun from the start.
    RunFor(1.0f + 0.6f + rifle->GetClipLength("Reload"));
    EXPECT_EQ(rifle->currentAmmo, rifle->BulletNumber);
}

TEST_F(GunScriptTest, TheAutomaticModeFiresOnAnEnemyUnderTheCrosshairAndTheManualModeNever)
{
    DummyHealth* dummy = PlaceDummy(8.0f, false);
    RunFor(0.5f);
    EXPECT_TRUE(dummy->hits.empty());  // manual mode
    // False is the value that makes the gun fire by itself: the same half second that left the
    // dummy untouched must now bring hits with no button pressed.
    game::SaveData::Instance().ShootModeAuto = false;
    RunFor(0.5f);
    EXPECT_FALSE(dummy->hits.empty());
}

TEST_F(GunScriptTest, ShotsAtSceneryLeaveAHoleAndSparksAndSpendOnlyTheirBullet)
{
    Block("Wall", rig->GetTransform()->GetPosition() + engine::Vector3(0.0f, 0.5f, 6.0f), {6.0f, 4.0f, 0.5f});
    RunFrames(1);
    Tap("Fire1");
    EXPECT_EQ(Gun()->currentAmmo, Gun()->BulletNumber - 1);
    // Scenery records no hits, so the spawned effect objects, found by their clone names, are the
    // evidence that the bullet struck the wall.
    EXPECT_NE(engine::SceneObject::Find("BulletHole(Clone)"), nullptr);
    EXPECT_NE(engine::SceneObject::Find("Sparks(Clone)"), nullptr);
}

TEST_F(GunScriptTest, AimingHidesTheCrosshairSlowsTheLookAndNarrowsTheView)
{
    engine::Camera* view = Gun()->viewCamera.Get();
    const float wide = view->fieldOfView;
    Input().PressButton("Fire2");
    RunFor(0.5f);
    EXPECT_TRUE(Gun()->isAiming);
    EXPECT_FALSE(holder->CrossHair->IsEnabled());
    // Aiming turns the view at a quarter of the normal speed: 0.5 against the 2.0 expected after
    // release.
    EXPECT_FLOAT_EQ(look->rotSpeedScalar, 0.5f);
    EXPECT_LT(view->fieldOfView, wide - 5.0f);
    Input().ReleaseButton("Fire2");
    RunFor(0.5f);
    EXPECT_TRUE(holder->CrossHair->IsEnabled());
    EXPECT_FLOAT_EQ(look->rotSpeedScalar, 2.0f);
    EXPECT_NEAR(view->fieldOfView, Gun()->defaultViewFov, 0.5f);
}

TEST_F(GunScriptTest, RecoilRecoversOnceTheTriggerIsLetGoButNotAfterThePlayerLooksAway)
{
    // Converts the pitch to a signed angle, so that comparisons hold when a kick carries the view
    // across zero.
    const auto pitch = [this] {
        const float x = look->arms->GetTransform()->GetEulerAngles().x;
        return x > 180.0f ? x - 360.0f : x;
    };
    const float rest = pitch();
    Hold("Fire1", 0.3f);
    EXPECT_LT(pitch(), rest - 0.1f);
    RunFor(1.5f);
    EXPECT_NEAR(pitch(), rest, 0.02f);

    Hold("Fire1", 0.3f);
    Input().SetAxis("Mouse Y", -1.0f);  // the player looks down meanwhile: that becomes the new aim
    RunFor(0.3f);
    Input().SetAxis("Mouse Y", 0.0f);
    RunFor(1.0f);  // the smoothed look comes to rest
    const float lookedAt = pitch();
    RunFor(1.5f);
    // Looking down raises the pitch. The 5 degrees prove that the player's input really moved the
    // view, without which the next check would say nothing about recovery.
    EXPECT_GT(lookedAt, rest + 5.0f);
    EXPECT_NEAR(pitch(), lookedAt, 0.05f);

    // A look speed that has only decayed toward zero counts as still: the next burst recovers too.
    Hold("Fire1", 0.3f);
    EXPECT_LT(pitch(), lookedAt - 0.1f);
    RunFor(1.5f);
    EXPECT_NEAR(pitch(), lookedAt, 0.05f);
}

TEST_F(GunScriptTest, AReviveResetPutsTheMainGunBackInAThawedHand)
{
    // Starting from the sub gun gives the reset a weapon change to undo as well as a freeze.
    Tap("SwitchGun");
    RunFor(1.0f);
    holder->Freeze(10.0f);
    EXPECT_FALSE(Gun()->IsEnabled());
    holder->UnlockDebuff();
    RunFrames(1);
    EXPECT_FALSE(holder->_isFreezed);
    EXPECT_EQ(Gun()->GetSceneObject(), holder->MainWeapon.Get());
    EXPECT_TRUE(Gun()->IsEnabled());
    EXPECT_EQ(holder->nowEquipWeaponID, 1);
    RunFor(10.0f);  // the old thaw timer was stopped with the reset
    EXPECT_FALSE(holder->_isFreezed);
}

TEST_F(GunScriptTest, ABodyUnderTheCrosshairHearsAimOnItsCurrentTreeOnceASecond)
{
    DummyHealth* dummy = PlaceDummy(8.0f, false);
    engine::SceneObject* body = dummy->GetSceneObject();
    // The body stays inactive while its parts are added, so that the agent starts with both trees
    // already in place.
    body->SetActive(false);
    // Group 1 is added first on purpose: the tree expected to hear the event is group 0, so taking
    // merely the first tree found would fail.
    for (int group : {1, 0})
        body->AddComponent<engine::ai::BehaviorTree>()->group = group;
    body->AddComponent<game::MonsterAgent>();
    body->SetActive(true);
    int heard[2] = {0, 0};
    for (auto* tree : body->GetComponents<engine::ai::BehaviorTree>())
        tree->RegisterEvent("Aim", [&heard, group = tree->group](engine::ai::EventArgs) { ++heard[group]; });
    // Just over two seconds leaves room for two beats of one second but not for a third.
    RunFor(2.05f);
    EXPECT_EQ(heard[0], 2);
    EXPECT_EQ(heard[1], 0);
}

TEST_F(GunScriptTest, AGunWithoutATableRowSaysSoOnceAndFightsWithTheDefaults)
{
    // A gun finds its row by the name of its object, so this name leads to the error message and
    // to the default magazine of 30 and damage of 25.
    engine::SceneObject* stray = engine::SceneObject::Create("NoSuchGun");
    stray->SetActive(false);
    auto* gun = stray->AddComponent<game::GunScript>();
    stray->SetActive(true);
    RunFrames(2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no gun row named NoSuchGun"), 1);
    EXPECT_EQ(gun->BulletNumber, 30);
    EXPECT_FLOAT_EQ(gun->bulletDamage, 25.0f);
}

}  // namespace
}  // namespace combat_test
