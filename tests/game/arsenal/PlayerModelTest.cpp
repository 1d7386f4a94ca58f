/*
 * Checks how the arsenal's soldier picks a pose, swaps guns and backdrops, and holds the gun in
 * his hands. The pose choice is tested alone on hand-made gun records through the static PoseOf.
 * The other tests run the menu scene of ArsenalFixture, find its PlayerModelCtrl and read its
 * members after a change. Changes of gun and backdrop show at once, while the animator state and
 * the hand positions need frames to run first.
 */
#include "engine/anim/Animator.h"
#include "engine/core/Find.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/battle/GameManager.h"
#include "game/menus/arsenal/PlayerModelCtrl.h"
#include "game/menus/arsenal/SoldierGrip.h"
#include "tests/game/arsenal/ArsenalFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {
using game::PlayerModelCtrl;
using game::WeaponTypeEnum;

// PoseOf tries the gun's name first and falls back to its weapon type. SMG3 and SMG8 give poses 2
// and 1 where SMG1, of the same class, gives 0, and RPG gives 3 although it is typed Rifle, whose
// Rifle1 gives 4.
TEST(PlayerModelPoseTest, AGunsOwnNameWinsOverItsClass)
{
    struct Case
    {
        const char* name;
        WeaponTypeEnum type;
        int pose;
    };
    for (const Case c : {Case{"ShotGun6", WeaponTypeEnum::ShotGun, 2}, Case{"SMG3", WeaponTypeEnum::Submachine, 2},
                         Case{"SMG8", WeaponTypeEnum::Submachine, 1}, Case{"RPG", WeaponTypeEnum::Rifle, 3},
                         Case{"Pistol1", WeaponTypeEnum::Psitol, 3}, Case{"SMG1", WeaponTypeEnum::Submachine, 0},
                         Case{"Rifle1", WeaponTypeEnum::Rifle, 4}, Case{"Sniper1", WeaponTypeEnum::Sniper, 2},
                         Case{"ShotGun1", WeaponTypeEnum::ShotGun, 1}}) {
        game::GunData gun;
        gun.GunName = c.name;
        gun.WeaponTypeEnum = c.type;
        EXPECT_EQ(PlayerModelCtrl::PoseOf(gun, 7), c.pose) << c.name;
    }
    // With no matching name or type, the second argument comes back. 7 is the pose of no row
    // above, so it can only have come from there.
    game::GunData odd;
    odd.WeaponTypeEnum = static_cast<WeaponTypeEnum>(9);
    EXPECT_EQ(PlayerModelCtrl::PoseOf(odd, 7), 7);
}

class PlayerModelTest : public arsenal_test::ArsenalFixture
{
protected:
    PlayerModelCtrl* Stage() { return engine::FindObjectOfType<PlayerModelCtrl>(); }
};

TEST_F(PlayerModelTest, TheSoldierHoldsTheMainGunInFrontOfOneLitBackdrop)
{
    PlayerModelCtrl* stage = Stage();
    ASSERT_NE(stage, nullptr);
    ASSERT_TRUE(stage->_mainWeapon);
    EXPECT_EQ(stage->_mainWeapon->GetName(), "Rifle1");
    EXPECT_TRUE(stage->_mainWeapon->IsActiveSelf());
    EXPECT_EQ(stage->_playerAnimState, 4);
    int shown = 0;
    for (const auto& backdrop : stage->_sceneArr)
        shown += backdrop->IsActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    ASSERT_TRUE(stage->_nowSceneLight);
    EXPECT_TRUE(stage->_nowSceneLight->IsActiveInHierarchy());

    // The same gun again changes nothing; another one takes its place.
    const auto& table = game::MediumManager::Instance()->GetGunDatas();
    stage->ChangeMainWeapon(*table[0]);
    EXPECT_EQ(stage->_mainWeapon->GetName(), "Rifle1");
    stage->ChangeMainWeapon(*table[1]);
    EXPECT_EQ(stage->_mainWeapon->GetName(), table[1]->GunName);
    EXPECT_EQ(stage->_playerAnimState, 3);
    // The replaced model must still be found under the weapon holder, so it is switched off rather
    // than destroyed.
    EXPECT_EQ(stage->_weaponContent->GetTransform()->Find("Rifle1")->GetSceneObject()->IsActiveSelf(), false);

    stage->ChangeSceneModel(2);  // multiplayer shows the zombie backdrop
    EXPECT_TRUE(stage->_sceneArr[1]->IsActiveSelf());
    EXPECT_FALSE(stage->_sceneArr[0]->IsActiveSelf());
}

TEST_F(PlayerModelTest, AStageModeLeftFlaggedHidesTheSoldierAndTheLight)
{
    // Set before the load, so that the stage built by the new scene already sees the flag when it
    // starts.
    game::GameManager::Instance()->IsStageMode = true;
    GetEngine().GetSceneManager().LoadScene("界面");
    RunFrames(2);
    PlayerModelCtrl* stage = Stage();
    ASSERT_NE(stage, nullptr);
    EXPECT_FALSE(stage->_playerModel->IsActiveSelf());
    ASSERT_TRUE(stage->_nowSceneLight);
    EXPECT_FALSE(stage->_nowSceneLight->IsActiveSelf());
    // The flag lives on the GameManager singleton rather than in the scene, so it is put back by
    // hand.
    game::GameManager::Instance()->IsStageMode = false;
}

// Every gun of the table: the soldier takes the gun's pose and, after the pose is written, his hands are on its
// grip and under its fore-end, the skinned sleeves following the arms.
TEST_F(PlayerModelTest, EveryPoseHoldsTheGunInBothHands)
{
    PlayerModelCtrl* stage = Stage();
    ASSERT_NE(stage, nullptr);
    auto* grip = stage->_playerModel->GetComponent<game::SoldierGrip>();
    auto* skin = stage->_playerModel->GetComponent<engine::SkinnedMeshRenderer>();
    ASSERT_TRUE(grip && skin && stage->_thisAnim);
    std::set<int> posesSeen;
    for (const auto& gun : game::MediumManager::Instance()->GetGunDatas()) {
        SCOPED_TRACE(gun->GunName);
        stage->ChangeMainWeapon(*gun);
        // Taken after the gun change and before time runs, so a later version can only come from
        // the half second of animation.
        const std::uint64_t before = skin->GetDrawnMesh()->GetVersion();
        RunFor(0.5f);
        const int pose = stage->_playerAnimState;
        // State names are built from the pose number, as Pose4 for Rifle1.
        EXPECT_TRUE(stage->_thisAnim->GetCurrentAnimatorStateInfo(0).IsName("Pose" + std::to_string(pose)));
        const engine::Transform* held = grip->HeldGun();
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->GetName(), gun->GunName);
        EXPECT_LT(engine::Vector3::Distance(grip->right.hand->GetPosition(), held->Find("RearHand")->GetPosition()),
                  0.01f);
        EXPECT_LT(engine::Vector3::Distance(grip->left.hand->GetPosition(), held->Find("FrontHand")->GetPosition()),
                  0.01f);
        EXPECT_NE(skin->GetDrawnMesh()->GetVersion(), before) << "the body breathes and bends";
        posesSeen.insert(pose);
    }
}

}  // namespace
