/*
 * Checks small helpers for transforms, angles, lists and animators, mainly at their edges: no
 * match, too much asked for, or nothing to work on. Helpers that need scene objects or the log run
 * in the engine fixture, while the angle test is pure arithmetic and does without.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorAssets.h"
#include "engine/core/SceneObject.h"
#include "game/framework/core/AnimatorUtil.h"
#include "game/framework/core/TransformExtensions.h"
#include "tests/support/EngineFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

using engine::SceneObject;
using game::AnimatorUtil;
using game::TransformExtensions;

namespace {
class Utilities : public testing_support::EngineFixture
{};
}  // namespace

TEST_F(Utilities, FindChildByTagIsBreadthFirstAndStartsWithItself)
{
    SceneObject* root = SceneObject::Create("Body");
    SceneObject* arm = SceneObject::Create("Arm");
    SceneObject* hand = SceneObject::Create("Hand");
    SceneObject* head = SceneObject::Create("Head");
    arm->GetTransform()->SetParent(root->GetTransform());
    hand->GetTransform()->SetParent(arm->GetTransform());
    head->GetTransform()->SetParent(root->GetTransform());
    // Body has the children Arm and Head, and Hand hangs below Arm. Going depth first would meet
    // the tagged Hand by way of Arm; going level by level meets Head first.
    hand->SetTag("Head");
    head->SetTag("Head");
    EXPECT_EQ(TransformExtensions::FindChild_ByTag(root->GetTransform(), "Head"), head->GetTransform());
    // The start counts as the top level, so its own tag wins over those of its children.
    root->SetTag("Head");
    EXPECT_EQ(TransformExtensions::FindChild_ByTag(root->GetTransform(), "Head"), root->GetTransform());
    EXPECT_EQ(TransformExtensions::FindChild_ByTag(root->GetTransform(), "Player"), nullptr);
}

TEST(AnimatorUtilTest, ClampAngleFoldsOnlyAbove180)
{
    // 190 becomes 190 - 360 = -170, while 180 is the limit and stays. There is no folding from
    // below: -200 is not turned into 160.
    const std::pair<float, float> cases[] = {{180.0f, 180.0f}, {190.0f, -170.0f}, {-200.0f, -200.0f}, {0.0f, 0.0f}};
    for (const auto& [angle, expected] : cases)
        EXPECT_FLOAT_EQ(AnimatorUtil::ClampAngle(angle), expected) << angle;
}

TEST_F(Utilities, GetRandomPicksDistinctElementsOrRefuses)
{
    const std::vector<int> list{1, 2, 3, 4, 5};
    // Asking for all five leaves no room for a repeat, since one would push another element out.
    // The order is random, so the copy is sorted before the comparison.
    auto all = AnimatorUtil::GetRandom(list, 5);
    ASSERT_TRUE(all);
    std::vector<int> sorted = *all;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, list);
    // Zero is a valid request with an empty list as its result. Asking for six out of five gives
    // no list at all and logs an error.
    EXPECT_TRUE(AnimatorUtil::GetRandom(list, 0)->empty());
    EXPECT_FALSE(AnimatorUtil::GetRandom(list, 6));
    EXPECT_TRUE(log.HasError("要取的个数大于数组长度！"));
}

TEST_F(Utilities, GetClipLengthFindsTheClipOrGivesZero)
{
    const auto controller = engine::AnimatorAssets::ParseController(
        R"({"clips": [{"name": "Reload", "length": 2.5}, {"name": "TakeUp", "length": 0.4}],
            "layers": [{"name": "Base", "states": [{"name": "Reload", "clip": "Reload"},
                                                   {"name": "TakeUp", "clip": "TakeUp"}]}]})",
        "gun.controller.json", {});
    ASSERT_TRUE(controller);
    auto* animator = SceneObject::Create("Gun")->AddComponent<engine::Animator>();
    // The same animator is asked before and after it gets a controller, so the result is seen to
    // follow the controller.
    EXPECT_FLOAT_EQ(AnimatorUtil::GetClipLength(animator, "Reload"), 0.0f);  // no controller yet
    animator->SetRuntimeAnimatorController(controller);
    EXPECT_FLOAT_EQ(AnimatorUtil::GetClipLength(animator, "Reload"), 2.5f);
    EXPECT_FLOAT_EQ(AnimatorUtil::GetClipLength(animator, "TakeUp"), 0.4f);
    // An unknown clip, an empty name and a null animator all give 0. A caller can't tell these
    // cases apart by the result.
    EXPECT_FLOAT_EQ(AnimatorUtil::GetClipLength(animator, "Knife"), 0.0f);
    EXPECT_FLOAT_EQ(AnimatorUtil::GetClipLength(animator, ""), 0.0f);
    EXPECT_FLOAT_EQ(AnimatorUtil::GetClipLength(nullptr, "Reload"), 0.0f);
}
