/*
 * Checks how an override controller swaps single clips of a base controller, and what an animator
 * playing through it then sees. The base is parsed afresh from one JSON text in each test, so
 * identity and not content tells two controllers apart. Lookups go by the base's clip names: the
 * override answers with its own clip where one is set and with the base's otherwise. Changes made
 * to an override must not show in the base or in another override of it.
 */
#include "engine/anim/AnimatorOverrideController.h"
#include "tests/engine/anim/AnimTestRig.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using anim_test::AnimatorFixture;

// TakeUp belongs to no state, so the tests look it up by clip name. Reload goes back to Movement
// at exit time 1, so how long that state lasts follows the length of its clip.
constexpr const char* GunController = R"({
  "name": "Gun",
  "parameters": [{"name": "Aim", "type": "bool"}],
  "clips": [{"name": "Movement", "loop": true, "length": 1},
            {"name": "Reload", "length": 1.5},
            {"name": "TakeUp", "length": 0.5}],
  "layers": [{"name": "Base", "states": [
      {"name": "Movement", "clip": "Movement", "transitions": [{"to": "Aim", "when": ["Aim"]}]},
      {"name": "Aim", "clip": "Movement"},
      {"name": "Reload", "clip": "Reload", "transitions": [{"to": "Movement", "exitTime": 1}]}]}]
})";

std::shared_ptr<engine::AnimationClip> MakeClip(const std::string& name, float length)
{
    auto clip = std::make_shared<engine::AnimationClip>(name);
    clip->SetLength(length);
    return clip;
}

class AnimatorOverrideControllerTest : public AnimatorFixture
{};

TEST_F(AnimatorOverrideControllerTest, ClipLengthByNameIsZeroForAMissingClip)
{
    const auto controller = Parse(GunController);
    struct Case
    {
        const char* clip;
        float length;
    };
    for (const Case c : {Case{"Reload", 1.5f}, Case{"TakeUp", 0.5f}, Case{"TakeDown", 0.0f}, Case{"", 0.0f}})
        EXPECT_FLOAT_EQ(controller->GetClipLength(c.clip), c.length) << c.clip;
    // Movement counts once though two states use it.
    EXPECT_EQ(controller->GetAnimationClips().size(), 3u);
}

TEST_F(AnimatorOverrideControllerTest, OverrideChangesTheClipLengthAndHowLongTheStatePlays)
{
    auto longer = std::make_shared<engine::AnimatorOverrideController>(Parse(GunController));
    ASSERT_TRUE(longer->SetClip("Reload", MakeClip("ReloadShotgun", 3.0f)));
    EXPECT_FLOAT_EQ(longer->GetClipLength("Reload"), 3.0f);
    // The new clip is found under the name it replaces and under its own name.
    EXPECT_FLOAT_EQ(longer->GetClipLength("ReloadShotgun"), 3.0f);
    EXPECT_FLOAT_EQ(longer->GetBase().GetClipLength("Reload"), 1.5f);

    animator->SetRuntimeAnimatorController(longer);
    animator->Play("Reload", 0, 0.0f);
    RunFrames(2, 0.25f);
    EXPECT_FLOAT_EQ(CurrentTime(), 0.5f / 3.0f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 3.0f);
    // Eleven frames make 2.75 s, still short of the 3 s clip, and the twelfth reaches exit time 1.
    // The base's 1.5 s clip would have ended in the sixth.
    RunFrames(9, 0.25f);
    EXPECT_EQ(Current(), "Reload");
    RunFrames(1, 0.25f);
    EXPECT_EQ(Current(), "Movement");
}

TEST_F(AnimatorOverrideControllerTest, ChangingAnOverrideInUseReachesTheAnimator)
{
    auto own = std::make_shared<engine::AnimatorOverrideController>(Parse(GunController));
    animator->SetRuntimeAnimatorController(own);
    animator->Play("Reload", 0, 0.0f);
    RunFrames(1, 0.25f);
    own->SetClip("Reload", MakeClip("Long", 2.5f));
    // The controller is not set again and Play is not repeated; the next frame already uses the
    // new length.
    RunFrames(1, 0.25f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 2.5f);
    own->SetClip("Reload", nullptr);  // back to the base's clip
    RunFrames(1, 0.25f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 1.5f);
}

TEST_F(AnimatorOverrideControllerTest, UnknownClipNameIsRefused)
{
    engine::AnimatorOverrideController own(Parse(GunController));
    EXPECT_FALSE(own.SetClip("Knife", MakeClip("Knife", 1.0f)));
    EXPECT_FALSE(own.AddClipEvent("Knife", engine::AnimationEvent{0.0f, "PlaySound", {}}));
    EXPECT_EQ(own.GetClip("Knife"), nullptr);
    // SetClip and AddClipEvent log one line each; GetClip returns null without adding a third.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no clip 'Knife'"), 2);
}

TEST_F(AnimatorOverrideControllerTest, SwappingInAnOverrideOfTheSameMachineKeepsStateAndParameters)
{
    const auto base = Parse(GunController);
    animator->SetRuntimeAnimatorController(base);
    animator->SetBool("Aim", true);
    RunFrames(3, 0.125f);
    ASSERT_EQ(Current(), "Aim");
    const float time = CurrentTime();
    animator->SetRuntimeAnimatorController(std::make_shared<engine::AnimatorOverrideController>(base));
    // No frame runs between the swap and these checks, so the state has to be carried over at
    // once.
    EXPECT_EQ(Current(), "Aim");
    EXPECT_FLOAT_EQ(CurrentTime(), time);
    EXPECT_TRUE(animator->GetBool("Aim"));

    animator->SetRuntimeAnimatorController(Parse(GunController));  // another machine: starts over
    EXPECT_EQ(Current(), "Movement");
    EXPECT_FALSE(animator->GetBool("Aim"));
}

TEST_F(AnimatorOverrideControllerTest, OverrideOfAnOverrideStartsFromItsClips)
{
    auto first = std::make_shared<engine::AnimatorOverrideController>(Parse(GunController));
    first->SetClip("TakeUp", MakeClip("TakeUpFast", 0.25f));
    engine::AnimatorOverrideController second(first);
    second.SetClip("Reload", MakeClip("ReloadSlow", 2.0f));
    EXPECT_FLOAT_EQ(second.GetClipLength("TakeUp"), 0.25f);
    EXPECT_FLOAT_EQ(second.GetClipLength("Reload"), 2.0f);
    EXPECT_FLOAT_EQ(first->GetClipLength("Reload"), 1.5f);
    // GetBase leads past the first override to the parsed controller at the root.
    EXPECT_EQ(&second.GetBase(), &first->GetBase());
}

TEST_F(AnimatorOverrideControllerTest, RunTimeEventsStayOnTheOverrideThatAddedThem)
{
    const auto base = Parse(GunController);
    engine::AnimatorOverrideController a(base);
    engine::AnimatorOverrideController b(base);
    a.AddClipEvent("Reload", engine::AnimationEvent{0.2f, "PlaySound", 1});
    a.AddClipEvent("Reload", engine::AnimationEvent{0.1f, "PlaySound", 2});
    EXPECT_EQ(a.GetClip("Reload")->GetEvents().size(), 2u);
    // The event at 0.2 was added first, so the clip keeps its events sorted by time.
    EXPECT_FLOAT_EQ(a.GetClip("Reload")->GetEvents().front().time, 0.1f);
    // Adding an event gives the override a clip of its own; the two others still see the clip
    // without events.
    EXPECT_TRUE(b.GetClip("Reload")->GetEvents().empty());
    EXPECT_TRUE(base->ResolveClip("Reload")->GetEvents().empty());
}

}  // namespace
