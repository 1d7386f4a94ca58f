/*
 * Tests the skill states one at a time by sending an event straight to a body's state machine, so
 * no behavior tree has to pick the skill. Results are read from health, the active state, the
 * counted link calls and the wakes of registered templates. The chance and amount rules are called
 * directly with a record or null and need no body. A machine gets its path or asset and then two
 * frames to run before a test relies on it.
 */
#include "engine/ai/StateMachine.h"
#include "engine/ai/StateMachineAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/battle/SportPlayerInfo.h"
#include "game/enemies/MonsterAgent.h"
#include "game/enemies/ZombieHealth.h"
#include "game/enemies/buffs/CustomEntityLogic.h"
#include "game/enemies/skills/SkillActionRules.h"
#include "game/enemies/skills/SkillActions.h"
#include "tests/support/WakeCounter.h"
#include "tests/game/enemies/AiBodyFixture.h"

#include <gtest/gtest.h>

using game::SkillActionRules;

namespace enemies_test {
namespace {

class SkillActionTest : public AiBodyFixture
{
protected:
    SkillActionTest() { game::RegisterSkillActions(); }

    // A set-up zombie with its buff host and the zombies' skill machine.
    engine::SceneObject* SkilledZombie()
    {
        auto* zombie = MakeZombie(1);
        zombie->AddComponent<game::CustomEntityLogic>();
        // The path is assigned after AddComponent has returned, so the machine can load it no
        // earlier than the two frames run below.
        zombie->AddComponent<engine::ai::StateMachine>()->machinePath = "BehaviorTrees/Skills/ZombieSkill";
        Agent(zombie).SetData(1.0f, 1.0f);
        RunFrames(2);
        return zombie;
    }
    static engine::ai::StateMachine& Machine(engine::SceneObject* body)
    {
        return *body->GetComponent<engine::ai::StateMachine>();
    }
    // The ids become the whole skill list of the record. The needle test takes its percentage from
    // the 200 given here.
    std::shared_ptr<game::SportPlayerInfo> Skilled(std::vector<int> ids)
    {
        auto record = MakeRecord(2001, 200.0f);
        record->SkillList = std::make_shared<std::vector<int>>(std::move(ids));
        return record;
    }
};

TEST_F(SkillActionTest, TheHealStateFillsAWoundedZombieAndReturnsToIdle)
{
    auto* zombie = SkilledZombie();
    // With 1 health left, the comparison with the maximum can hold only if the state healed; an
    // unhurt zombie would pass without it.
    Health(zombie).SetHealth(1.0f);
    Machine(zombie).SendEvent("Heal");
    RunFrames(2);
    EXPECT_FLOAT_EQ(Health(zombie).Health(), Health(zombie).MaxHealth());
    EXPECT_EQ(Machine(zombie).GetActiveStateName(), "Idle");
}

TEST_F(SkillActionTest, TheSummonStateMakesExactlyOneSpider)
{
    int made = 0;
    engine::TemplateRegistry::Register("Prefabs/Zombie/小蜘蛛", [&made](engine::SceneObject& root) {
        testing_support::WakeCounter::On(root, [&made] { ++made; });
    });
    auto* zombie = SkilledZombie();
    Machine(zombie).SendEvent("Summon");
    // Three seconds leave room for a state that repeats itself to make a second spider, which the
    // exact count would catch.
    RunFor(3.0f);
    EXPECT_EQ(made, 1);
}

TEST_F(SkillActionTest, TheExplodeStateMarksTheZombieDeadTakesItOffTheEnemyListAndRemovesIt)
{
    auto* zombie = SkilledZombie();
    // The Ref turns false once the body is destroyed, so it can still be asked after the frame
    // below, when the raw pointer must no longer be used.
    const engine::Ref<engine::SceneObject> body = zombie;
    Machine(zombie).SendEvent("Explode");
    // No frame runs between the event and these three checks: the death mark, the removal notice
    // and the change of state all happen within SendEvent, while the body still exists.
    EXPECT_TRUE(Health(zombie).dead);
    EXPECT_EQ(link.Count("Removed"), 1);
    EXPECT_EQ(Machine(zombie).GetActiveStateName(), "Dead");
    RunFrames(1);
    EXPECT_FALSE(body) << "the blast takes the body with it";
}

TEST_F(SkillActionTest, ABotBuildsByTheSkillsOfItsRecord)
{
    const auto stairOnly = Skilled({4});
    const auto both = Skilled({4, 8});
    int shields = 0;
    // Skill 4 alone must never give a shield, while 4 and 8 together leave it to chance, so one
    // call would prove nothing.
    for (int i = 0; i < 200; ++i) {
        EXPECT_FALSE(SkillActionRules::BuildsShield(stairOnly.get()));
        shields += SkillActionRules::BuildsShield(both.get()) ? 1 : 0;
    }
    // At even odds 200 draws average 100 with a deviation of about 7, so limits 40 away from that
    // practically never fail by bad luck.
    EXPECT_GT(shields, 60);
    EXPECT_LT(shields, 140);
    // A list with neither 4 nor 8 still builds the shield.
    EXPECT_TRUE(SkillActionRules::BuildsShield(Skilled({1}).get()));
}

TEST_F(SkillActionTest, TheNeedlePercentFollowsTheStreakAndARecordlessBodyHealsFifty)
{
    EXPECT_FLOAT_EQ(SkillActionRules::NeedlePercent(30.0f, 0, 0.02f), 30.0f);
    for (int i = 0; i < 20; ++i) {
        // Each of the three wins multiplies by a factor from 1.02 to 1.04, so 30 becomes between
        // about 31.84 and 33.75. The result may vary within that band, hence the 20 rounds.
        const float won = SkillActionRules::NeedlePercent(30.0f, 3, 0.02f);
        EXPECT_GE(won, 30.0f * 1.02f * 1.02f * 1.02f - 1e-3f);
        EXPECT_LE(won, 30.0f * 1.04f * 1.04f * 1.04f + 1e-3f);
        // A negative streak counts losses and shrinks the amount: 30 ends between about 26.54 and
        // 28.24.
        const float lost = SkillActionRules::NeedlePercent(30.0f, -3, 0.02f);
        EXPECT_LE(lost, 30.0f * 0.98f * 0.98f * 0.98f + 1e-3f);
        EXPECT_GE(lost, 30.0f * 0.96f * 0.96f * 0.96f - 1e-3f);
    }
    EXPECT_FLOAT_EQ(SkillActionRules::NeedleHeal(nullptr, 30.0f), 50.0f);
    // 30 percent of the record's 200 is 60; without a record the answer is a flat 50.
    EXPECT_FLOAT_EQ(SkillActionRules::NeedleHeal(Skilled({2}).get(), 30.0f), 60.0f);
}

TEST_F(SkillActionTest, AThrowLeavesAsFastAsTheTargetIsFarUpToTwelve)
{
    // The speed equals the distance until the cap: 5 stays 5, 20 is cut to 12.
    EXPECT_FLOAT_EQ(SkillActionRules::ThrowSpeed(20.0f), 12.0f);
    EXPECT_FLOAT_EQ(SkillActionRules::ThrowSpeed(5.0f), 5.0f);
}

TEST_F(SkillActionTest, AThrowWithoutATargetWaitsInItsState)
{
    auto* bot = MakeBot(2001);
    bot->AddComponent<engine::ai::StateMachine>()->machinePath = "BehaviorTrees/Skills/BotSkill";
    Agent(bot).SetData(0.0f, Skilled({1}));
    RunFrames(2);
    Machine(bot).SendEvent("Throw");
    RunFrames(2);
    EXPECT_EQ(Machine(bot).GetActiveStateName(), "Throw");
}

TEST_F(SkillActionTest, APlaySoundStatePlaysItsClipOnceAtItsPitchAndWaits)
{
    engine::TemplateRegistry::Register("Prefabs/Sound/EffectClip", [](engine::SceneObject& root) {
        // With play-on-awake off, a source made from this template sounds only when the action
        // starts it.
        root.AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
    });
    struct Case
    {
        const char* clip;
        int playing;
    };
    for (const Case c : {Case{"Audio/Build", 1}, Case{"Audio/NoSuchClip", 0}, Case{"", 0}}) {
        auto* body = engine::SceneObject::Create("Body");
        auto* machine = body->AddComponent<engine::ai::StateMachine>();
        // The Done state is there to show a wrong exit: if the action finished, FINISHED would
        // move the machine out of Sound.
        machine->SetAsset(engine::ai::StateMachineAsset::Parse(
            "Test/Sound", std::string(R"({"states": [{"name": "Sound", "actions": [{"type": "MyPlaySound",
                "fields": {"audioClip": ")") +
                              c.clip + R"(", "pitch": 1.5}}],
                "transitions": [{"event": "FINISHED", "to": "Done"}]}, {"name": "Done"}]})"));
        RunFrames(2);
        int playing = 0;
        // Searches the whole scene because the source belongs to an object made from the template,
        // not to the body. The clip is tested for null before its name is read.
        for (auto* source : engine::FindObjectsOfType<engine::AudioSource>())
            if (source->IsPlaying() && source->GetClip() && source->GetClip()->GetName() == "Build") {
                ++playing;
                EXPECT_FLOAT_EQ(source->GetPitch(), 1.5f);
            }
        EXPECT_EQ(playing, c.playing) << c.clip;
        EXPECT_EQ(machine->GetActiveStateName(), "Sound") << c.clip;
        // The sound outlives its body, so it must run out before the next case, or that case would
        // count it too.
        engine::Destroy(body);
        RunFor(3.0f);  // the one-shot ends
    }
}

}  // namespace
}  // namespace enemies_test
