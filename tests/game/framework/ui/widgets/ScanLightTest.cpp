/*
 * Follows a shine image as it crosses from startPos to endPos while its colour fades from low to
 * high and back. Each test starts the cycle by activating the object the fixture has prepared.
 * Time then advances in steps of 0.05 s, and position and alpha are compared with known points of
 * the cycle.
 */
#include "game/framework/ui/widgets/ScanLight.h"

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UITestSupport.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

class ScanLightTest : public testing_support::EngineFixture
{
protected:
    ScanLightTest()
    {
        engine::SceneObject* canvas = ui_test::MakeCanvas();
        shine = ui_test::MakeRect(canvas, "Shine", {40, 200})->GetSceneObject();
        // Inactive before the component is added, so that the positions and colours below are set
        // by the time it is first enabled.
        shine->SetActive(false);
        image = shine->AddComponent<engine::Image>();
        light = shine->AddComponent<game::ScanLight>();
        light->startPos = {-100, 0, 0};
        light->endPos = {100, 0, 0};
        light->low = {1, 1, 1, 0};
        light->high = {1, 1, 1, 0.8f};
    }

    float X() const { return shine->GetTransform()->GetLocalPosition().x; }

    engine::SceneObject* shine = nullptr;
    engine::Image* image = nullptr;
    game::ScanLight* light = nullptr;
};

TEST_F(ScanLightTest, FadesInCrossesFadesOutAndRepeats)
{
    shine->SetActive(true);
    EXPECT_EQ(light->myImage.Get(), image);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
    EXPECT_FLOAT_EQ(X(), -100.0f);

    RunFor(0.3f, 0.05f);
    EXPECT_NEAR(image->color.a, 0.8f, 1e-3f);
    RunFor(0.2f, 0.05f);
    EXPECT_NEAR(X(), 0.0f, 0.5f);  // linear: halfway at half the time
    RunFor(0.4f, 0.05f);
    EXPECT_NEAR(image->color.a, 0.0f, 1e-3f);
    RunFor(0.1f, 0.05f);
    EXPECT_NEAR(X(), 100.0f, 1e-3f);

    RunFor(1.0f, 0.05f);  // the next cycle starts at 2 s
    // A repeat has just begun: the crossing covers 200 units in a second, 10 a step, so -85 allows
    // one step past the start at -100.
    EXPECT_LT(X(), -85.0f);
}

TEST_F(ScanLightTest, DisablingStopsTheShineAtItsLowColour)
{
    shine->SetActive(true);
    RunFor(0.5f, 0.05f);
    light->SetEnabled(false);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
    const float stoppedAt = X();
    // Three seconds is longer than the 2 s cycle, so a repeat still pending would move the image.
    RunFor(3.0f, 0.05f);
    EXPECT_FLOAT_EQ(X(), stoppedAt);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);

    light->SetEnabled(true);  // enabling again starts over
    EXPECT_FLOAT_EQ(X(), -100.0f);
    RunFor(0.3f, 0.05f);
    EXPECT_NEAR(image->color.a, 0.8f, 1e-3f);
}

}  // namespace
