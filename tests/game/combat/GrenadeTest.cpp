/*
 * Exercises grenades from both ends: dropped straight into the world, and thrown from the rig
 * through the skill bar. Dropped grenades are aimed at a layer mask, left to run out their fuse of
 * about two seconds, and judged by the hits the targets recorded. Expected damage, range and
 * duration come from the loaded skill table, so the tests follow changes in that data. Counting
 * the GrenadeScript objects shows whether one was created and whether it has gone again.
 */
#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/LineRenderer.h"
#include "game/combat/GrenadeScript.h"
#include "game/combat/ItemScript.h"
#include "game/combat/SkillBase.h"
#include "game/combat/SkillManager.h"
#include "game/combat/WeaponManager.h"
#include "game/enemies/buffs/CustomEntityLogic.h"
#include "game/framework/state/MediumManager.h"
#include "tests/game/combat/CombatFixture.h"

#include <gtest/gtest.h>

using game::GrenadeType;
using game::SkillTypeEnum;

namespace combat_test {
namespace {

// A target that also records short hits (burns) and carries a buff host.
class BurnableDummy : public DummyHealth
{
public:
    using DummyHealth::TakeDamage;
    // Passes the short form on through ForwardShortHit so that burns can be read from the same
    // list of hits. The using line above keeps this override from hiding the longer overload.
    void TakeDamage(int UID, float damage, engine::SceneObject* origin) override
    {
        ForwardShortHit(UID, damage, origin);
    }
};

class GrenadeTest : public CombatFixture
{
protected:
    GrenadeTest() { SpawnRig(); }

    // Skips the hand and the throw: the grenade gets by hand the collider state, target mask and
    // owner id that it needs to act. The id is what later appears as the UID of a hit.
    game::GrenadeScript* Drop(GrenadeType type, engine::Vector3 at)
    {
        engine::SceneObject* made = engine::Instantiate(game::GrenadePath(type));
        made->GetTransform()->SetPosition(at);
        made->GetComponent<engine::CapsuleCollider>()->isTrigger = false;  // as after leaving the hand
        auto* grenade = made->GetComponent<game::GrenadeScript>();
        // A mask with bit 10 set, matching the layer that Target assigns. A test that aims at
        // something else replaces it after the drop.
        grenade->_targetLayers = 1 << 10;
        grenade->id = game::HealthManager::PlayerUID;
        return grenade;
    }
    BurnableDummy* Target(engine::Vector3 at, bool head = false)
    {
        engine::SceneObject* target = engine::SceneObject::Create("Target");
        target->SetLayer(10);
        target->GetTransform()->SetPosition(at);
        auto* receiver = target->AddComponent<BurnableDummy>();
        target->AddComponent<game::CustomEntityLogic>();
        target->AddComponent<engine::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
        if (head) target->SetTag("Head");
        return receiver;
    }
    // Finds the row by type, so tests do not depend on row ids. The first match wins, and an
    // absent type yields a default value.
    static game::SkillPropValue Skill(SkillTypeEnum type)
    {
        for (const auto& row : game::MediumManager::Instance()->m_skillDatas)
            if (row->SkillTypeEnum == type) return game::MediumManager::Instance()->GetSkillPropValueByID(row->ID);
        return {};
    }
    static int Grenades() { return int(engine::FindObjectsOfType<game::GrenadeScript>().size()); }
};

TEST_F(GrenadeTest, TheThrowIsWeakestLookingFiftyDegreesDownAndStrongestLookingFiftyUp)
{
    struct Case
    {
        // The values fit 2 + 23 × |pitch - 50| / 100, capped at 25. Level gives 2 + 11.5 = 13.5,
        // and straight down at 90 gives 2 + 9.2 = 11.2. Upward pitches wrap, so 310 means 50 up
        // and reaches 25, while 280 would exceed it and is capped.
        float pitch, power;
    } cases[] = {{50.0f, 2.0f}, {0.0f, 13.5f}, {90.0f, 11.2f}, {310.0f, 25.0f}, {280.0f, 25.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(game::ItemScript::ThrowPower(c.pitch), c.power, 1e-4f) << c.pitch;
}

TEST_F(GrenadeTest, TheTrajectoryPreviewFollowsTheThrowAndStopsAtWhatItHits)
{
    const engine::Vector3 from{0.0f, 2.0f, 0.0f}, velocity{0.0f, 4.0f, 10.0f};
    // Plain projectile motion, with 4.9 as half of 9.8: after one second the point is at height 2
    // + 4 - 4.9 = 1.1 and 10 forward.
    for (const float t : {0.0f, 0.5f, 1.0f})
        EXPECT_LT(engine::Vector3::Distance(game::ItemScript::ComputePositionAtTimeAhead(from, velocity, -9.8f, t),
                                            {0.0f, 2.0f + 4.0f * t - 4.9f * t * t, 10.0f * t}),
                  1e-4f)
            << t;

    auto* holder = engine::SceneObject::Create("Throwable");
    auto* item = holder->AddComponent<game::ItemScript>();
    // The preview tests against this mask alone, so the wall has to be on layer 11 to stop the
    // line.
    item->layer = 1 << 11;
    item->power = 10.0f;
    item->direction = {0.0f, 0.0f, 1.0f};
    auto* wall = engine::SceneObject::Create("Wall");
    wall->SetLayer(11);
    wall->GetTransform()->SetPosition({0.0f, 0.0f, 6.0f});
    wall->AddComponent<engine::BoxCollider>()->size = {10.0f, 40.0f, 0.2f};
    auto* line = engine::SceneObject::Create("Preview")->AddComponent<engine::LineRenderer>();
    RunFrames(1);
    item->ShowGrenadeTrajectory(true, {0.0f, 1.0f, 0.0f}, line, nullptr);
    ASSERT_EQ(line->GetPositionCount(), game::ItemScript::TrajectoryPoints);
    const engine::Vector3 last = line->GetPosition(game::ItemScript::TrajectoryPoints - 1);
    // The wall's near face is at z 5.9. The points are spaced along the curve, so the one that
    // touches can lie slightly before or beyond it, hence the 0.3.
    EXPECT_NEAR(last.z, 6.0f, 0.3f) << "held at the first point that touches the wall";
    // Points after the contact repeat it, so the point count stays fixed. Equal final points prove
    // that the line stopped early and did not merely end near the wall.
    EXPECT_EQ(line->GetPosition(game::ItemScript::TrajectoryPoints - 2), last);
    EXPECT_TRUE(line->IsEnabled());
    item->ShowGrenadeTrajectory(false, {}, line, nullptr);
    EXPECT_FALSE(line->IsEnabled());
}

TEST_F(GrenadeTest, AFragGrenadeHurtsEveryColliderWithinRangeSquaredAfterItsFuse)
{
    const game::SkillPropValue frag = Skill(SkillTypeEnum::Grenade);
    // The blast radius is the table's range multiplied by itself: a range of 3 would reach 9. The
    // half-size of a target is 0.25, so the near ones lie wholly inside and the far one wholly
    // outside.
    const float reach = frag.range * frag.range;
    BurnableDummy* near = Target({reach - 0.5f, 0.3f, 0.0f});
    BurnableDummy* head = Target({0.0f, 0.3f, reach - 0.5f}, true);
    BurnableDummy* far = Target({reach + 1.0f, 0.3f, 0.0f});
    // Kinematic keeps the grenade from falling or rolling, so the distances to the targets stay
    // exact until it goes off.
    Drop(GrenadeType::Frag, {0.0f, 0.3f, 0.0f})->GetSceneObject()->GetComponent<engine::Rigidbody>()->isKinematic =
        true;
    // The two runs bracket the fuse: nothing at 1.9 seconds, and exactly one hit for each target
    // in reach by 2.1.
    RunFor(1.9f);
    EXPECT_TRUE(near->hits.empty());
    RunFor(0.2f);
    ASSERT_EQ(near->hits.size(), 1u);
    EXPECT_FLOAT_EQ(near->hits[0].damage, frag.damage);
    EXPECT_EQ(near->hits[0].UID, game::HealthManager::PlayerUID);
    ASSERT_EQ(head->hits.size(), 1u);
    EXPECT_EQ(head->hits[0].part, "Head");  // the receiver triples it
    EXPECT_FLOAT_EQ(head->hits[0].headShotRatio, 3.0f);
    EXPECT_TRUE(far->hits.empty());
    EXPECT_EQ(Grenades(), 0);
}

TEST_F(GrenadeTest, AFireGrenadeSettlesOnTheFloorAndBurnsBodiesStandingInItsArea)
{
    const game::SkillPropValue fire = Skill(SkillTypeEnum::FireBomb);
    BurnableDummy* standing = Target({1.0f, 0.3f, 0.0f});
    BurnableDummy* away = Target({5.0f, 0.3f, 0.0f});
    Drop(GrenadeType::Fire, {0.0f, 0.5f, 0.0f});
    // Long enough to land, pass the fuse and burn at least once. Further burns may follow, so only
    // the first hit is compared with the table.
    RunFor(2.5f);
    ASSERT_FALSE(standing->hits.empty());
    EXPECT_FLOAT_EQ(standing->hits[0].damage, fire.damage);
    EXPECT_TRUE(away->hits.empty());
    EXPECT_FLOAT_EQ(game::GrenadeScript::BotBurnDamage(100.0f, 5.0f), 2.0f);
}

TEST_F(GrenadeTest, ASmokeGrenadeHighAboveTheFloorWaitsUntilItIsCloseEnough)
{
    // Beside the rig: dropped on its head it would come to rest on the player, not the floor.
    game::GrenadeScript* grenade = Drop(GrenadeType::Smoke, {3.0f, 30.0f, 0.0f});
    engine::SceneObject* object = grenade->GetSceneObject();
    object->GetComponent<engine::Rigidbody>()->isKinematic = true;  // hangs in the air
    // Well past the fuse, yet the grenade must still exist, because its height holds the effect
    // back.
    RunFor(3.0f);
    EXPECT_EQ(Grenades(), 1);
    object->GetComponent<engine::Rigidbody>()->isKinematic = false;
    // A free fall of 30 units takes about 2.5 seconds at 9.8, which leaves half a second to
    // release the smoke and vanish.
    RunFor(3.0f);
    EXPECT_EQ(Grenades(), 0);
}

TEST_F(GrenadeTest, AFreezeGrenadeFreezesThePlayersHandsForItsDuration)
{
    const game::SkillPropValue freeze = Skill(SkillTypeEnum::Freeze);
    game::GrenadeScript* grenade =
        Drop(GrenadeType::Freeze, rig->GetTransform()->GetPosition() + engine::Vector3(1, 1, 0));
    // Drop aims at the enemy layer; the mask is switched to layer 8, named Player, so that the rig
    // is affected.
    grenade->_targetLayers = 1 << 8;
    RunFor(2.1f);
    EXPECT_TRUE(holder->_isFreezed);
    // The freeze began before the 2.1 seconds were up, so waiting its full duration from here runs
    // past its end.
    RunFor(freeze.duration);
    EXPECT_FALSE(holder->_isFreezed);
}

TEST_F(GrenadeTest, AfterTheBattleEndedAGrenadeShowsItsEffectButHurtsNobody)
{
    BurnableDummy* near = Target({1.0f, 0.3f, 0.0f});
    battle.finished = true;
    Drop(GrenadeType::Frag, {0.0f, 0.3f, 0.0f});
    RunFor(2.1f);
    EXPECT_TRUE(near->hits.empty());
    // The grenade is gone, so it did go off; the empty hit list is not due to a fuse still
    // running.
    EXPECT_EQ(Grenades(), 0);
}

// The throw from the rig, pressed on the skill bar.
class ThrowTest : public GrenadeTest
{
protected:
    // The base constructor has already spawned the rig, so the bar is set up with a player
    // present. The frag skill goes into slot 0, which the tests read back as list_SKill[0].
    ThrowTest()
    {
        bar = engine::Instantiate("Prefabs/UI/SkillBar")->GetComponent<game::SkillManager>();
        for (const auto& row : game::MediumManager::Instance()->m_skillDatas)
            if (row->SkillTypeEnum == SkillTypeEnum::Grenade) bar->SetUpSkill(0, *row);
        RunFrames(1);
    }
    void PressGrenade()
    {
        engine::InputSystem::Get().GetScripted().TapKey(engine::KeyCode::Z);
        RunFrames(2);
    }
    game::SkillManager* bar = nullptr;
};

TEST_F(ThrowTest, TheGrenadeButtonThrowsAFragAndHandsBackTheGun)
{
    engine::SceneObject* gun = holder->nowSelectWeapon.Get();
    PressGrenade();
    // The cooldown starts with the press, before any grenade exists.
    EXPECT_FALSE(bar->list_SKill[0]->isReady);
    RunUntil([&] { return Grenades() > 0; }, 180);
    // The wait above is bounded and can end without success, so this stops the test if no grenade
    // appeared.
    ASSERT_EQ(Grenades(), 1);
    // Short of the fuse, so the gun must be back while the grenade is still live. The further
    // second below brings the total to 2.5 and past the explosion.
    RunFor(1.5f);
    EXPECT_EQ(holder->nowSelectWeapon.Get(), gun);
    EXPECT_FALSE(holder->Grenade->IsActiveSelf());
    RunFor(1.0f);
    EXPECT_EQ(Grenades(), 0);
}

TEST_F(ThrowTest, SwitchingAwayBeforeTheGrenadeExistsThrowsNothingButTheCooldownRuns)
{
    engine::SceneObject* gun = holder->nowSelectWeapon.Get();
    PressGrenade();
    // Waits until the grenade is the selected weapon. Switching sooner would not test leaving it
    // in the middle of a throw.
    RunUntil([&] { return holder->nowSelectWeapon.Get() == holder->Grenade.Get(); }, 180);
    holder->ChangeWeapon(gun);
    RunFor(2.0f);
    EXPECT_EQ(Grenades(), 0);
    EXPECT_EQ(holder->nowSelectWeapon.Get(), gun);
    // A cancelled throw does not give the skill back: it is still recharging two seconds later.
    EXPECT_FALSE(bar->list_SKill[0]->isReady);
}

}  // namespace
}  // namespace combat_test
