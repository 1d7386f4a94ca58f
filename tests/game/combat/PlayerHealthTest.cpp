/*
 * Follows the player from a hit through death to revive or defeat. Health is kept in the battle
 * data and not in the component, so the tests read it there after calling TakeDamage. The game
 * mode must be set before the fatal hit, as it decides between a lost battle and a death with
 * revive. In the revive modes the rig is switched off, a death object takes its place, and the
 * flow waits for the battle's revived flag or for its own time limit. A battle marked finished in
 * the meantime stops the revive.
 */
#include "game/combat/SimplePlayerHealth.h"

#include "engine/core/Transform.h"
#include "game/battle/GameManager.h"
#include "game/combat/CameraControl.h"
#include "game/combat/DeathCameraCtrl.h"
#include "game/combat/GunScript.h"
#include "game/combat/PlayerDeathFlow.h"
#include "game/combat/WeaponManager.h"
#include "game/framework/core/CallBack.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/data/GameEnum.h"
#include "game/framework/data/SkillTypeEnum.h"
#include "game/framework/save/SaveData.h"
#include "tests/game/combat/CombatFixture.h"

namespace combat_test {
namespace {

using game::GameEnum;

class PlayerHealthTest : public CombatFixture
{
protected:
    PlayerHealthTest() { SpawnRig(); }

    void SetMode(GameEnum mode) { game::SaveData::Instance().GameEnum = int(mode); }
    // Must run before any hit that is meant to count, because damage shortly after a spawn or a
    // revive is ignored.
    void PastInvulnerability() { RunFor(2.5f); }
    float Hp() const { return battle.data.GetPlayerHp(); }
    engine::SceneObject* Attacker(const char* name, engine::Vector3 at)
    {
        engine::SceneObject* attacker = engine::SceneObject::Create(name);
        attacker->GetTransform()->SetPosition(at);
        return attacker;
    }
};

TEST_F(PlayerHealthTest, NoDamageDuringTheFirstThreeSecondsThenDamageLessDefence)
{
    health->TakeDamage(2001, 50.0f, nullptr);
    EXPECT_FLOAT_EQ(Hp(), 100.0f);
    PastInvulnerability();
    game::PlayerPropValue stats = battle.data.GetPlayerPropValue();
    stats.defence = 20.0f;
    battle.data.SetPlayerPropValue(stats);
    health->TakeDamage(2001, 50.0f, nullptr);
    // Defence acts as a percentage: 20 takes a fifth off 50, so 40 is lost and 60 remains. Plain
    // subtraction would leave 70.
    EXPECT_FLOAT_EQ(Hp(), 60.0f);
    EXPECT_NEAR(health->alpha, 0.4f, 0.01f);
    RunFor(2.0f);
    EXPECT_FLOAT_EQ(health->alpha, 0.0f);
}

TEST_F(PlayerHealthTest, TheLowHealthLoopStartsBelowThirtyAndStopsOnlyOnALaterHitAtThirtyOrMore)
{
    PastInvulnerability();
    // The limit itself does not count as low, which is why the next hit of 0.1 is needed to start
    // the loop.
    health->TakeDamage(0, 70.0f, nullptr);  // exactly 30 left
    EXPECT_FALSE(health->_isLowHealth);
    health->TakeDamage(0, 0.1f, nullptr);
    EXPECT_TRUE(health->_isLowHealth);
    // The flag is judged when a hit arrives. Raising health in the data leaves it set until the
    // hit below, which leaves 79.
    battle.data.SetPlayerHp(80.0f);  // a heal does not stop it
    EXPECT_TRUE(health->_isLowHealth);
    health->TakeDamage(0, 1.0f, nullptr);
    EXPECT_FALSE(health->_isLowHealth);
}

TEST_F(PlayerHealthTest, DyingWithoutReviveLosesTheBattleOnce)
{
    SetMode(GameEnum::ZOMBIE_MODE);
    PastInvulnerability();
    health->TakeDamage(0, 150.0f, nullptr);
    health->TakeDamage(0, 10.0f, nullptr);  // hits after death cannot kill twice
    EXPECT_TRUE(health->dead);
    EXPECT_EQ(battle.defeats, 1);
    EXPECT_EQ(battle.data.GetRedKillCount(), 1);
    EXPECT_EQ(battle.data.GetPlayerDeathCount(), 0);
    // Later hits still lower the health, with no stop at zero: 100 - 150 - 10 = -60. Only the
    // consequences of death are limited to one.
    EXPECT_FLOAT_EQ(Hp(), -60.0f);
}

TEST_F(PlayerHealthTest, ATeamMatchDeathCreditsTheKillerAndRevivesAtTheStartWithFullHealth)
{
    SetMode(GameEnum::MULTIPLAY_MODE);
    auto opponent = std::make_shared<game::SportPlayerInfo>();
    opponent->UID = 2003;
    opponent->Name = "Raider";
    game::GameManager::Instance()->TwoSportPlayerList = {opponent};
    // A streak above zero lets the check below show that dying resets it.
    battle.streak = 4;
    PastInvulnerability();
    // The player is turned and moved away from the start, so that the return to the start position
    // after the revive can be seen.
    look->arms->GetTransform()->SetLocalEulerAngles({30.0f, 0.0f, 0.0f});
    rig->GetTransform()->SetPosition({5.0f, 0.1f, 5.0f});
    RunFrames(1);

    health->TakeDamage(2003, 500.0f, nullptr);
    // The killer is looked up in the opposing list by the UID of the hit, and that entry gets the
    // point.
    EXPECT_EQ(opponent->Score, 1);
    EXPECT_EQ(battle.qPlayerUid, 2003);
    EXPECT_EQ(battle.data.GetPlayerDeathCount(), 1);
    EXPECT_EQ(battle.streak, 0);
    EXPECT_EQ(battle.defeats, 0);
    EXPECT_FALSE(rig->IsActiveSelf());
    EXPECT_FALSE(battle.touchHUDShown);
    ASSERT_TRUE(flow->cloneDeathObj);

    RunFor(3.5f);
    EXPECT_FALSE(rig->IsActiveSelf());  // the scoreboard counts down
    // The flag stands for the end of the countdown; until it is set, the rig stays inactive even
    // after 3.5 s.
    battle.revived = true;
    RunFrames(2);
    EXPECT_TRUE(rig->IsActiveSelf());
    EXPECT_FALSE(health->dead);
    EXPECT_FLOAT_EQ(Hp(), 100.0f);
    EXPECT_NEAR(engine::Vector3::Distance(rig->GetTransform()->GetPosition(), {0.0f, 0.1f, 0.0f}), 0.0f, 0.1f);
    EXPECT_EQ(battle.qPlayerUid, 0);  // the holder's revive reset
    EXPECT_EQ(holder->GetGunInHand()->GetSceneObject(), holder->MainWeapon.Get());
    // The death object gets one more frame to disappear after the rig is back.
    RunFrames(1);
    EXPECT_FALSE(flow->cloneDeathObj);
    health->TakeDamage(2003, 10.0f, nullptr);  // invulnerable again after the revive
    EXPECT_FLOAT_EQ(Hp(), 100.0f);
}

// Kept outside the fixture because the listener is a plain function with no object to store into;
// it must be cleared before use.
std::vector<int> taunts;
void OnTaunt(int uid) { taunts.push_back(uid); }

TEST_F(PlayerHealthTest, ARecurringRivalsKillShowsItsTaunt)
{
    SetMode(GameEnum::DEATH_MODE);
    auto rival = std::make_shared<game::SportPlayerInfo>();
    rival->UID = 2001;
    rival->Name = "Grudge";
    game::GameManager::Instance()->TwoSportPlayerList = {rival};
    // A rival is recognised by name, while the event reports its UID, so the roster entry has to
    // carry both.
    game::SaveData::Instance().BadGuysList = std::vector<std::string>{"Grudge"};
    taunts.clear();
    game::EventCenter::AddListener(game::EventTypeEnum::KillPlayerEnemyPhiz, game::CallBack<int>(&OnTaunt));
    PastInvulnerability();
    health->TakeDamage(2001, 500.0f, nullptr);
    // The listener has to go before the test ends, or deaths in later tests would still be
    // recorded here.
    game::EventCenter::RemoveListener(game::EventTypeEnum::KillPlayerEnemyPhiz, game::CallBack<int>(&OnTaunt));
    EXPECT_EQ(taunts, std::vector<int>{2001});
}

TEST_F(PlayerHealthTest, OutsideTheCircleTheBattleRoyaleCostsTenEveryFifthOfASecond)
{
    SetMode(GameEnum::CHICKEN_MODE);
    PastInvulnerability();
    battle.outOfCircle = true;
    RunFor(1.0f);
    battle.outOfCircle = false;
    // One second holds five ticks of 0.2 s, costing 5 × 10 = 50 points. The margin allows for one
    // tick more or less.
    EXPECT_NEAR(Hp(), 50.0f, 10.0f);
    const float left = Hp();
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(Hp(), left);
}

TEST_F(PlayerHealthTest, TheNeedleHealsAShareOfTheHealthStatButNeverPastTheBattleMaximum)
{
    PastInvulnerability();
    // From 20 the heal has room to show; from 95 it runs into the maximum. The exact check after
    // the loop reads the second case.
    for (const float from : {20.0f, 95.0f}) {
        battle.data.SetPlayerHp(from);
        game::EventCenter::Broadcast(game::EventTypeEnum::UseSkill, game::SkillTypeEnum::Needle);
        RunFrames(3);
        EXPECT_GT(Hp(), from);
        EXPECT_LE(Hp(), 100.0f);
    }
    EXPECT_FLOAT_EQ(Hp(), 100.0f);
}

TEST_F(PlayerHealthTest, ARecordedKillerIsFollowedByTheKillCameraUntilTheRevive)
{
    SetMode(GameEnum::DEATH_MODE);
    engine::SceneObject* killer = Attacker("Bot", {0.0f, 0.0f, 20.0f});
    // The killer must be recorded before the fatal hit, since the death flow picks it up from the
    // battle.
    battle.killer = killer;
    PastInvulnerability();
    health->TakeDamage(2002, 500.0f, nullptr);
    auto* camera = flow->cloneDeathObj->GetComponentInChildren<game::DeathCameraCtrl>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(battle.playMainCamera.Get(), camera->GetSceneObject());
    RunFor(1.1f);
    ASSERT_TRUE(camera->isFollowing);
    const engine::Vector3 at = camera->GetTransform()->GetPosition();
    EXPECT_NEAR(at.y, 3.5f, 0.01f);
    // The killer stands at z = 20, so two metres behind it is 18.
    EXPECT_NEAR(at.z, 18.0f, 0.01f);  // 2 m behind the killer, who faces +z
    engine::Destroy(killer);
    RunFrames(2);
    // Losing the killer must not cost the camera: it has to be back under the death object, from
    // where the revive can return the view.
    EXPECT_TRUE(camera->GetTransform()->IsChildOf(*flow->cloneDeathObj->GetTransform()));
    battle.revived = true;
    RunFrames(3);
    EXPECT_EQ(battle.playMainCamera.Get(), battle.viewCamera.Get());
}

TEST_F(PlayerHealthTest, AReviveAfterTheBattleHasEndedLeavesTheKillCameraOnTheKiller)
{
    SetMode(GameEnum::MULTIPLAY_MODE);
    battle.killer = Attacker("Bot", {3.0f, 0.0f, 10.0f});
    PastInvulnerability();
    health->TakeDamage(2002, 500.0f, nullptr);
    // A reference is held instead of a plain pointer, so that the later check can tell whether the
    // camera still exists.
    const engine::Ref<game::DeathCameraCtrl> camera(
        flow->cloneDeathObj->GetComponentInChildren<game::DeathCameraCtrl>());
    RunFor(1.1f);
    // Finished is set before revived, so the flow already sees an ended battle when the revive
    // arrives.
    battle.finished = true;
    battle.revived = true;
    RunFor(0.5f);
    ASSERT_TRUE(camera);
    EXPECT_TRUE(camera->isFollowing);
    EXPECT_EQ(battle.playMainCamera.Get(), camera->GetSceneObject());
}

TEST_F(PlayerHealthTest, ADeathWithNoRecordedKillerStillEndsInARevive)
{
    SetMode(GameEnum::MATCH_MODE);
    game::GameManager::Instance()->FightPlayerInfo = std::make_shared<game::SportPlayerInfo>();
    PastInvulnerability();
    health->TakeDamage(0, 500.0f, nullptr);
    RunFor(1.1f);
    EXPECT_EQ(battle.playMainCamera.Get(), battle.viewCamera.Get());  // no killer: the view camera again
    EXPECT_EQ(game::GameManager::Instance()->FightPlayerInfo->Score, 1);
    // The revived flag is never set here. The flow has to bring the player back by itself once the
    // revive wait and the unattended limit have both passed.
    RunFor(game::PlayerDeathFlow::ReviveWait + game::PlayerDeathFlow::UnattendedRevive + 0.2f);
    EXPECT_TRUE(rig->IsActiveSelf());
    EXPECT_FALSE(health->dead);
}

TEST_F(PlayerHealthTest, ABattleThatEndsDuringTheReviveWaitLeavesThePlayerDown)
{
    SetMode(GameEnum::MULTIPLAY_MODE);
    PastInvulnerability();
    health->TakeDamage(2001, 500.0f, nullptr);  // not on the roster: still a full death
    RunFor(3.5f);
    battle.finished = true;
    battle.revived = true;
    RunFor(1.0f);
    EXPECT_FALSE(rig->IsActiveSelf());
    EXPECT_TRUE(log.HasError("is not on the opposing roster"));
}

}  // namespace
}  // namespace combat_test
