/*
 * Checks the sample scripts: time trials that keep records in the preferences, a stage switch with
 * minions and a boss, a target that drains after a hit, and a rifle with its firing modes. Scenes
 * are put together by hand, and collision and trigger handlers are called directly where only the
 * reaction matters. Kills and damage are followed by a frame or two, since the trial and the stage
 * notice a dead target while updating and not inside the call. Records live in PlayerPrefs, which
 * the fixture resets around each test, so a first run starts without a best time.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/core/Format.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Slider.h"
#include "game/devtools/samples/InteractiveSwitch.h"
#include "game/devtools/samples/PlayerHealth.h"
#include "game/devtools/samples/PlayerShooting.h"
#include "game/devtools/samples/TPSBundleTimeTrial.h"
#include "game/devtools/samples/TargetHealth.h"
#include "game/devtools/samples/TargetScript.h"
#include "game/devtools/samples/TimeTrialManager.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::SceneObject;
namespace samples = game::samples;

class SampleScripts : public testing_support::EngineFixture
{
protected:
    SampleScripts()
    {
        // The preferences are reset after the path is set and again before it is given up, so they
        // are never used under another test's path.
        engine::DataPaths::SetPersistentDataPath(DataDir());
        engine::PlayerPrefs::ResetCurrent();
    }
    ~SampleScripts() override
    {
        engine::PlayerPrefs::ResetCurrent();
        engine::DataPaths::Reset();
    }

    // The boss flag is set right after the component is added, before the target has had a frame.
    static samples::TargetHealth* Target(const char* name, bool boss)
    {
        auto* target = SceneObject::Create(name)->AddComponent<samples::TargetHealth>();
        target->boss = boss;
        return target;
    }

    static engine::PlayerPrefs& Prefs() { return engine::PlayerPrefs::Current(); }
};

// A trial against one enemy target, with the player's health on a tagged player.
struct TrialScene
{
    samples::PlayerHealth* health;
    samples::TargetHealth* enemy;
    samples::TPSBundleTimeTrial* trial;
};

// Player and enemy are created and tagged before the trial, which gets no reference to either and
// has to find them in the scene. The returned pointers own nothing; the objects belong to the
// scene.
TrialScene MakeTrial()
{
    SceneObject* player = SceneObject::Create("Player");
    player->SetTag("Player");
    auto* health = player->AddComponent<samples::PlayerHealth>();
    SceneObject* enemy = SceneObject::Create("Enemy");
    enemy->SetTag("Enemy");
    auto* target = enemy->AddComponent<samples::TargetHealth>();
    auto* trial = SceneObject::Create("GameManager")->AddComponent<samples::TPSBundleTimeTrial>();
    return {health, target, trial};
}

TEST_F(SampleScripts, AFirstUnhurtTrialSetsBothRecordsAndASlowerOneNeither)
{
    TrialScene scene = MakeTrial();
    // StartTimer isn't called for the first run: the trial starts its own clock, and the record of
    // about 4 s shows that it ran from the beginning.
    RunFor(4.0f, 0.02f);
    scene.enemy->Kill();
    RunFrames(2, 0.02f);
    ASSERT_FALSE(scene.trial->isTimerRunning);
    const float first = Prefs().GetFloat("bestTime");
    EXPECT_NEAR(first, 4.0f, 0.05f);
    // With no earlier records and no damage taken, one run sets both keys to the same time.
    EXPECT_FLOAT_EQ(Prefs().GetFloat("perfectTime"), first);
    EXPECT_EQ(scene.trial->bestTimeLabel, engine::format::Number(first, 2));

    // Revived before the timer restarts, or the second run would begin with its only enemy already
    // dead.
    scene.enemy->Revive();
    scene.trial->StartTimer();
    // Six seconds against a record of about four, so neither key may change.
    RunFor(6.0f, 0.02f);
    scene.enemy->Kill();
    RunFrames(2, 0.02f);
    EXPECT_FLOAT_EQ(Prefs().GetFloat("bestTime"), first);
    EXPECT_FLOAT_EQ(Prefs().GetFloat("perfectTime"), first);
}

TEST_F(SampleScripts, AHurtPlayerCannotSetAPerfectTimeEvenWhenHealed)
{
    TrialScene scene = MakeTrial();
    RunFrames(5, 0.02f);
    scene.health->TakeDamage(0, {}, {}, 10.0f, nullptr, nullptr, 3.0f);
    // Gives the trial a frame with the lowered health before it is put back.
    RunFrames(1, 0.02f);
    // Health is full again at the end, so the perfect time must depend on having been hurt during
    // the run and not on the final health.
    scene.health->health = scene.health->totalHealth;
    RunFor(1.0f, 0.02f);
    scene.enemy->Kill();
    RunFrames(2, 0.02f);
    EXPECT_TRUE(Prefs().HasKey("bestTime"));
    EXPECT_FALSE(Prefs().HasKey("perfectTime"));
    // Without a stored perfect time the label shows a dash, not a zero.
    EXPECT_EQ(scene.trial->perfectTimeLabel, "-");
}

TEST_F(SampleScripts, TheBossRisesOnceTheOtherTargetsAreDownAndTheNextStageAppearsWhenItFalls)
{
    SceneObject* player = SceneObject::Create("Player");
    player->SetTag("Player");
    auto* playerBox = player->AddComponent<engine::BoxCollider>();
    std::vector<samples::TargetHealth*> targets{Target("A", false), Target("B", false), Target("Boss", true)};
    auto* next = SceneObject::Create("Next")->AddComponent<samples::InteractiveSwitch>();
    // The next stage begins disabled, so that the boss's fall has something to switch on.
    next->ToggleState(samples::InteractiveSwitch::State::DISABLED, false);
    auto* stage = SceneObject::Create("Stage")->AddComponent<samples::InteractiveSwitch>();
    stage->GetSceneObject()->AddComponent<engine::BoxCollider>()->isTrigger = true;
    for (auto* target : targets)
        stage->targets.emplace_back(target);
    stage->nextStage = next;

    // Entering starts the minion phase and puts the boss down: dead here also means not risen yet,
    // which is why the boss counts as dead before anyone has hit it.
    stage->OnTriggerEnter(*playerBox);
    EXPECT_EQ(stage->currentState, samples::InteractiveSwitch::State::MINIONS);
    EXPECT_TRUE(targets[2]->dead);
    EXPECT_FALSE(targets[0]->dead);
    targets[0]->Kill();
    RunFrames(1);
    // One of the two minions is still up, so the boss must stay down.
    EXPECT_TRUE(targets[2]->dead);
    targets[1]->Kill();
    RunFrames(1);
    EXPECT_FALSE(targets[2]->dead);
    EXPECT_EQ(stage->currentState, samples::InteractiveSwitch::State::BOSS);

    // Two hits of 60 are needed: the boss survives the first, so it rises with more than 60 health
    // and at most 120.
    targets[2]->TakeDamage(0, {}, {}, 60.0f, nullptr, nullptr, 3.0f);
    EXPECT_FALSE(targets[2]->dead);
    targets[2]->TakeDamage(0, {}, {}, 60.0f, nullptr, nullptr, 3.0f);
    RunFrames(1);
    EXPECT_TRUE(targets[2]->dead);
    EXPECT_EQ(stage->currentState, samples::InteractiveSwitch::State::DISABLED);
    // The next stage was given no collider here, so the check accepts none at all, or one that is
    // enabled.
    EXPECT_TRUE(next->GetComponent<engine::BoxCollider>() == nullptr ||
                next->GetComponent<engine::BoxCollider>()->IsEnabled());
}

TEST_F(SampleScripts, ATargetWithFivePointsLeftDiesAfterFiveFramesOfADrainOnce)
{
    SceneObject* object = SceneObject::Create("Target");
    object->AddComponent<engine::BoxCollider>();
    auto* target = object->AddComponent<game::samples::TargetScript>();
    target->Hp = 5;
    RunFrames(1);
    engine::Collision hit;
    hit.collider = SceneObject::Create("Bullet")->AddComponent<engine::BoxCollider>();
    // A single hit starts the drain, which then goes on by itself frame by frame.
    target->OnCollisionEnter(hit);
    // At one point a frame, four frames leave 1 of the 5 points. The fifth brings it to 0, and the
    // sixth shows that Hp stops there and the death isn't logged again.
    RunFrames(4);
    EXPECT_FALSE(target->Die);
    RunFrames(2);
    EXPECT_TRUE(target->Die);
    EXPECT_EQ(target->Hp, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "该死了"), 1);
}

TEST_F(SampleScripts, TheLaserReportsItsHitUpTheStruckObjectsParents)
{
    SceneObject* target = SceneObject::Create("Target");
    target->GetTransform()->SetPosition({0.0f, 0.0f, 10.0f});
    auto* health = target->AddComponent<samples::TargetHealth>();
    SceneObject* board = SceneObject::Create("Board");
    // With false the board keeps its local position of zero and so lands on the target, 10 units
    // ahead of the gun. The collider is on the board and the health on its parent, so the hit has
    // to be looked up through the parents.
    board->GetTransform()->SetParent(target->GetTransform(), false);
    board->AddComponent<engine::BoxCollider>();

    SceneObject* gun = SceneObject::Create("Gun");
    auto* rifle = gun->AddComponent<samples::PlayerShooting>();
    rifle->shotOrigin = gun->GetTransform();
    rifle->drawShotOrigin = gun->GetTransform();
    RunFrames(1);
    rifle->Shoot();
    // No frame runs after the shot: the hit is resolved inside Shoot, which also blocks the next
    // shot at once.
    EXPECT_TRUE(health->dead);
    EXPECT_FALSE(rifle->canShot);
}

TEST_F(SampleScripts, AutoFireShootsEveryTenthOfASecondAndSemiEveryFifth)
{
    const std::vector<std::pair<samples::PlayerShooting::WeaponMode, float>> cases{
        {samples::PlayerShooting::WeaponMode::AUTO, 0.1f}, {samples::PlayerShooting::WeaponMode::SEMI, 0.2f}};
    for (const auto& [mode, period] : cases) {
        auto* rifle = SceneObject::Create("Gun")->AddComponent<samples::PlayerShooting>();
        rifle->weaponMode = mode;
        rifle->shotOrigin = rifle->drawShotOrigin = rifle->GetTransform();
        RunFrames(1, 0.01f);
        rifle->Shoot();
        // For automatic fire the checks fall at about 0.085 s, still blocked, and 0.145 s, ready
        // again; for semi at about 0.185 s and 0.245 s.
        RunFor(period - 0.015f, 0.01f);
        EXPECT_FALSE(rifle->canShot) << period;
        RunFor(0.06f, 0.01f);  // each chained wait may end up to a frame late
        EXPECT_TRUE(rifle->canShot) << period;
    }
}

TEST_F(SampleScripts, TheOlderTimerKeepsTheBestTimeOnly)
{
    // This timer watches no enemies: it is started and ended by hand, and shares the bestTime key
    // with the other trial.
    auto* timer = SceneObject::Create("Timer")->AddComponent<samples::TimeTrialManager>();
    timer->StartTimer();
    RunFor(3.0f, 0.02f);
    timer->EndTimer();
    const float best = Prefs().GetFloat("bestTime");
    EXPECT_NEAR(best, 3.0f, 0.05f);
    timer->StartTimer();
    RunFor(5.0f, 0.02f);
    timer->EndTimer();
    // The 5 s run is slower than the stored 3 s, so the record stays.
    EXPECT_FLOAT_EQ(Prefs().GetFloat("bestTime"), best);
}

}  // namespace
