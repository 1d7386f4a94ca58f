#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/battle/BattleLayers.h"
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
{
protected:
    // A stage-zombie battle under way, past every spawn shield, with the first zombie held six metres in front of
    // the rig, in the open.
    void StandAZombieInFront()
    {
        Enter({GameEnum::ZOMBIE_MODE, false, 3, 1});
        battle = game::InitGameManager::Instance();
        ASSERT_TRUE(battle->FPSController);
        ASSERT_NE(battle->Rig(), nullptr);
        StartFighting();
        ASSERT_TRUE(RunUntil([] { return engine::FindObjectOfType<game::ZombieHealth>() != nullptr; }, 900, 0.02f));
        RunFor(1.0f, 0.02f);  // past the rig's invulnerability and every spawn's
        zombie = engine::FindObjectOfType<game::ZombieHealth>();
        zombie->GetComponent<game::MonsterAgent>()->StopAIBehavior();
        rig = battle->FPSController->GetTransform();
        zombie->GetTransform()->SetPosition(rig->GetPosition() + rig->GetForward() * 6.0f);
    }
    // Turns the view onto the zombie's body and fires one bullet in the same frame.
    void FireOnceAtTheZombie()
    {
        auto* body = zombie->GetSceneObject()->GetComponentInChildren<engine::Collider>();
        ASSERT_NE(body, nullptr);
        auto* holder = battle->FPSController->GetComponentInChildren<game::WeaponManager>();
        engine::Transform* arms = engine::Camera::GetMain()->GetTransform()->GetParent();
        engine::Physics::SyncTransforms();
        const engine::Vector3 aim = body->GetBounds().center - engine::Camera::GetMain()->GetTransform()->GetPosition();
        arms->SetRotation(engine::Quaternion::LookRotation(aim));
        holder->GetGunInHand()->FireOnce();
    }

    game::InitGameManager* battle = nullptr;
    game::ZombieHealth* zombie = nullptr;
    engine::Transform* rig = nullptr;
};

TEST_F(PlayerRigInBattle, TheRigIsWiredToTheBattleAndItsShotsHurtTheZombies)
{
    ASSERT_NO_FATAL_FAILURE(StandAZombieInFront());
    EXPECT_NE(battle->FPSController->GetComponent<game::WeaponController>(), nullptr);
    EXPECT_EQ(&game::BattleLink::Get().GetBattleData(), battle->battleData.get());
    const float before = zombie->Health();
    FireOnceAtTheZombie();
    EXPECT_LT(zombie->Health(), before);
}

// A level's warning rim round a pit and a goal volume are invisible: the player's bullets fly through them.
TEST_F(PlayerRigInBattle, ThePlayersShotFliesThroughAWarningVolume)
{
    ASSERT_NO_FATAL_FAILURE(StandAZombieInFront());
    engine::SceneObject* rim = engine::SceneObject::Create("Rim");
    rim->SetLayer(game::BattleLayers::PlayerTrigger);
    rim->GetTransform()->SetPosition(rig->GetPosition() + rig->GetForward() * 3.0f + engine::Vector3::Up());
    rim->GetTransform()->SetRotation(rig->GetRotation());
    auto* box = rim->AddComponent<engine::BoxCollider>();
    box->size = {8.0f, 6.0f, 1.0f};
    box->isTrigger = true;
    const float before = zombie->Health();
    FireOnceAtTheZombie();
    EXPECT_LT(zombie->Health(), before);
}

}  // namespace
}  // namespace battle_test
