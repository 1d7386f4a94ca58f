/*
 * Drives the blinking of an image's alpha through ShowFade and reads the colour back after
 * simulated time.
 */
#include "game/framework/ui/widgets/ImageFadeShow.h"

#include "engine/ui/Image.h"
#include "tests/engine/ui/UITestSupport.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

class ImageFadeShowTest : public testing_support::EngineFixture
{
protected:
    ImageFadeShowTest()
    {
        engine::SceneObject* button = ui_test::MakeRect(ui_test::MakeCanvas(), "AttachmentButton")->GetSceneObject();
        image = button->AddComponent<engine::Image>();
        fade = button->AddComponent<game::ImageFadeShow>();
    }

    engine::Image* image = nullptr;
    game::ImageFadeShow* fade = nullptr;
};

TEST_F(ImageFadeShowTest, BlinksBackAndForthUntilStoppedAndEndsOpaque)
{
    fade->ShowFade(true);
    // One leg lasts a second: alpha falls from 1 to 0.2, climbs back during the next second, then
    // falls again.
    RunFor(1.0f, 0.05f);
    EXPECT_NEAR(image->color.a, 0.2f, 0.01f);
    RunFor(1.0f, 0.05f);
    EXPECT_NEAR(image->color.a, 1.0f, 0.01f);
    RunFor(0.5f, 0.05f);
    EXPECT_LT(image->color.a, 0.9f);

    fade->ShowFade(false);
    // Stopping restores full alpha within the call, before another frame runs, and the later check
    // shows that no blink is left to change it.
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    RunFor(0.5f, 0.05f);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
}

TEST_F(ImageFadeShowTest, StoppingAnImageThatNeverBlinkedChangesNothing)
{
    // Half alpha differs from the opaque value a stop leaves behind, so a needless reset would
    // show.
    image->color = {1.0f, 0.5f, 0.5f, 0.5f};
    fade->ShowFade(false);
    RunFor(0.5f, 0.05f);
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);
}

TEST_F(ImageFadeShowTest, StartingAgainRestartsFromOpaque)
{
    fade->ShowFade(true);
    RunFor(0.5f, 0.05f);
    fade->ShowFade(true);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    RunFor(1.0f, 0.05f);
    EXPECT_NEAR(image->color.a, 0.2f, 0.01f);
}

}  // namespace
