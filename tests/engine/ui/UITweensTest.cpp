/*
 * Runs the tween helpers against real UI objects on a canvas that the fixture makes anew for each
 * test. A test starts its tweens, advances time with RunFor or RunFrames, then reads back the
 * properties the tweens write.
 */
#include "engine/ui/UITweens.h"

#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UITestSupport.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace ui_test;

class UITweensTest : public testing_support::EngineFixture
{
protected:
    engine::SceneObject* canvas = MakeCanvas();
};

TEST_F(UITweensTest, DriveRectsImagesAndGroupsToTheirEndValues)
{
    engine::RectTransform* rect = MakeRect(canvas, "Panel");
    auto* image = rect->GetSceneObject()->AddComponent<engine::Image>();
    auto* group = rect->GetSceneObject()->AddComponent<engine::CanvasGroup>();
    image->fillAmount = 0.0f;
    engine::TweenAnchorPosY(rect, 300, 0.5f).SetEase(engine::Ease::Linear);
    engine::TweenSizeDelta(rect, {40, 20}, 0.5f);
    engine::TweenFillAmount(image, 1.0f, 0.5f).SetEase(engine::Ease::Linear);
    engine::TweenFade(group, 0.0f, 0.5f);
    engine::TweenColor(image, engine::Color::Red(), 0.5f);

    // Halfway through the 0.5 second tweens, linear easing gives 300 * 0.5 = 150 and a fill of
    // 0.5. The other tweens set no easing, so they are read just at the end.
    RunFor(0.25f, 0.05f);
    EXPECT_NEAR(rect->GetAnchoredPosition().y, 150, 1.0f);
    EXPECT_NEAR(image->fillAmount, 0.5f, 0.01f);
    RunFor(0.5f, 0.05f);
    EXPECT_FLOAT_EQ(rect->GetAnchoredPosition().y, 300);
    EXPECT_EQ(rect->GetSizeDelta(), engine::Vector2(40, 20));
    EXPECT_FLOAT_EQ(image->fillAmount, 1.0f);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(image->color, engine::Color::Red());
}

TEST_F(UITweensTest, ATweenOfADestroyedImageStopsSilently)
{
    auto* image = MakeRect(canvas, "Bar")->GetSceneObject()->AddComponent<engine::Image>();
    engine::Tween fade = engine::TweenFade(image, 0.0f, 1.0f);
    RunFrames(2);
    engine::Destroy(image->GetSceneObject());
    RunFrames(3);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_TRUE(log.Errors().empty());
    // The cast selects the Graphic overload. This call logs an error, so it has to come after the
    // check for an empty log.
    EXPECT_FALSE(engine::TweenFade(static_cast<engine::Graphic*>(nullptr), 0.0f, 1.0f).IsActive());
    EXPECT_TRUE(log.HasError("none target"));
}

}  // namespace
