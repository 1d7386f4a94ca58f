/*
 * Checks, through the image's own raycast test, that clicks pass through nearly transparent pixels
 * of its sprite once the added component has had a frame.
 */
#include "game/framework/ui/widgets/IgnoreAlphaRaycast.h"

#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "tests/engine/ui/UITestSupport.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

class IgnoreAlphaRaycastTest : public testing_support::EngineFixture
{};

TEST_F(IgnoreAlphaRaycastTest, ClicksPassThroughNearlyTransparentPixelsFromTheFirstFrame)
{
    auto texture = std::make_shared<engine::Texture2D>(3, 1);
    texture->SetPixel(0, 0, {255, 255, 255, 0});
    texture->SetPixel(1, 0, {255, 255, 255, 25});  // alpha just under 0.1
    texture->SetPixel(2, 0, {255, 255, 255, 255});
    // Three pixels across 300 units make columns of 100, so the centre and the points 100 to its
    // left and right each fall in the middle of one pixel.
    engine::RectTransform* rect = ui_test::MakeRect(ui_test::MakeCanvas(), "Wheel", {300, 100});
    auto* image = rect->GetSceneObject()->AddComponent<engine::Image>();
    image->sprite = engine::Sprite::Create(texture);
    rect->GetSceneObject()->AddComponent<game::IgnoreAlphaRaycast>();
    const engine::Vector3 centre = rect->GetPosition();

    // This point lies on the fully clear pixel, yet it still counts as a hit until a frame has
    // run.
    EXPECT_TRUE(image->IsRaycastLocationValid({centre.x - 100, centre.y}, nullptr));  // before its first frame
    RunFrames(1);
    EXPECT_FALSE(image->IsRaycastLocationValid({centre.x - 100, centre.y}, nullptr));
    EXPECT_FALSE(image->IsRaycastLocationValid({centre.x, centre.y}, nullptr));
    EXPECT_TRUE(image->IsRaycastLocationValid({centre.x + 100, centre.y}, nullptr));
}

}  // namespace
