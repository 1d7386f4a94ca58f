#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/battle/InitGameManager.h"
#include "game/combat/BattleLink.h"
#include "game/combat/GunScript.h"
#include "game/combat/WeaponController.h"
#include "game/combat/WeaponManager.h"
#include "game/enemies/MonsterAgent.h"
#include "game/enemies/ZombieHealth.h"
#include "tests/content/battle/BattleSceneFixture.h"

namespace battle_test {
namespace {

using game::GameEnum;

class PlayerRigInBattle : public BattleSceneFixture
{};

TEST_F(PlayerRigInBattle, TheRigIsWiredToTheBattleAndItsShotsHurtTheZombies)
{
    Enter({GameEnum::ZOMBIE_MODE, false, 3, 1});
    game::InitGameManager* battle = game::InitGameManager::Instance();
    ASSERT_TRUE(battle->FPSController);
    ASSERT_NE(battle->Rig(), nullptr);
    EXPECT_NE(battle->FPSController->GetComponent<game::WeaponController>(), nullptr);
    EXPECT_EQ(&game::BattleLink::Get().GetBattleData(), battle->battleData.get());
    StartFighting();

    ASSERT_TRUE(RunUntil([] { return engine::FindObjectOfType<game::ZombieHealth>() != nullptr; }, 900, 0.02f));
    RunFor(1.0f, 0.02f);  // past the rig's invulnerability and every spawn's
    auto* zombie = engine::FindObjectOfType<game::ZombieHealth>();
    // The zombie walks at the player by now, maybe behind cover: stand it in the open in front of the rig.
    zombie->GetComponent<game::MonsterAgent>()->StopAIBehavior();
    engine::Transform* rig = battle->FPSController->GetTransform();
    zombie->GetTransform()->SetPosition(rig->GetPosition() + rig->GetForward() * 6.0f);
    const float before = zombie->Health();
    auto* body = zombie->GetSceneObject()->GetComponentInChildren<engine::Collider>();
    ASSERT_NE(body, nullptr);

    // Turn the view onto the body and fire one bullet in the same frame.
    auto* holder = battle->FPSController->GetComponentInChildren<game::WeaponManager>();
    engine::Transform* arms = engine::Camera::GetMain()->GetTransform()->GetParent();
    engine::Physics::SyncTransforms();
    const engine::Vector3 aim = body->GetBounds().center - engine::Camera::GetMain()->GetTransform()->GetPosition();
    arms->SetRotation(engine::Quaternion::LookRotation(aim));
    holder->GetGunInHand()->FireOnce();
    EXPECT_LT(zombie->Health(), before);
}

}  // namespace
}  // namespace battle_test
