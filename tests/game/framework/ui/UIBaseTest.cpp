/*
 * Checks how a panel's background grows in height through SetBgEffect, once replayed from zero and
 * once continued from its current scale. The arguments after the object are the target Y scale,
 * the duration in seconds and whether to replay.
 */
#include "game/framework/ui/UIBase.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using engine::SceneObject;
using engine::Vector3;

namespace {
class BgEffect : public testing_support::EngineFixture
{
protected:
    SceneObject* panelObject = SceneObject::Create("Panel");
    // Uses panelObject, so it must stay declared after it: members are initialised in declaration
    // order.
    game::UIBase* panel = panelObject->AddComponent<game::UIBase>();
    SceneObject* bg = SceneObject::Create("Bg");
};
}  // namespace

TEST_F(BgEffect, GrowsTheYScaleOverRealTimeWhilePaused)
{
    bg->GetTransform()->SetLocalScale(Vector3{2.0f, 0.5f, 3.0f});
    engine::Time::SetTimeScale(0.0f);
    panel->SetBgEffect(bg, 1.0f, 0.5f, true);
    // The replay starts from YZero at once; only Y moves.
    EXPECT_EQ(bg->GetTransform()->GetLocalScale(), (Vector3{1.0f, 0.0f, 1.0f}));
    RunFrames(10, 0.02f);
    const Vector3 midway = bg->GetTransform()->GetLocalScale();
    EXPECT_GT(midway.y, 0.0f);
    EXPECT_LT(midway.y, 1.0f);
    EXPECT_FLOAT_EQ(midway.x, 1.0f);
    // Brings the total to 0.6 s, past the 0.5 s duration.
    RunFrames(20, 0.02f);
    EXPECT_EQ(bg->GetTransform()->GetLocalScale(), (Vector3{1.0f, 1.0f, 1.0f}));
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(BgEffect, WithoutReplayItGrowsFromTheCurrentScale)
{
    bg->GetTransform()->SetLocalScale(Vector3{2.0f, 0.5f, 3.0f});
    panel->SetBgEffect(bg, 1.5f, 0.2f, false);
    EXPECT_EQ(bg->GetTransform()->GetLocalScale(), (Vector3{2.0f, 0.5f, 3.0f}));
    // Runs 0.3 s for a 0.2 s effect; X and Z must keep 2 and 3.
    RunFrames(15, 0.02f);
    EXPECT_EQ(bg->GetTransform()->GetLocalScale(), (Vector3{2.0f, 1.5f, 3.0f}));
}
