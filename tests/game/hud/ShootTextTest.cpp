/*
 * Follows damage numbers from a hit to their disappearance. A hit's text is first checked for its
 * form and put in a waiting queue; over later frames the controller takes entries from the queue
 * and builds each as a row of images that moves, fades and is destroyed. The tests therefore run
 * frames between a hit and any look at the shown numbers. The form check is static and is tested
 * without a scene.
 */
#include "content/hud/HudContent.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/damagetext/ShootTextProController.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using game::ShootTextComponent;
using game::ShootTextProController;
using game::TextAnimationType;
using game::TextMoveType;

namespace {

struct NumberCase
{
    const char* content;
    bool valid;
};

class CheckNumber : public testing::TestWithParam<NumberCase>
{};

// The digits may be missing but the sign may not: "-" passes, while "57" and the empty text fail.
// Anything else after the sign, such as a second sign, a point, a space or a letter, is refused.
TEST_P(CheckNumber, TakesASignFollowedByDigitsOnly)
{
    EXPECT_EQ(ShootTextProController::CheckNumber(GetParam().content), GetParam().valid) << GetParam().content;
}

INSTANTIATE_TEST_SUITE_P(Contents, CheckNumber,
                         testing::Values(NumberCase{"-57", true}, NumberCase{"+120", true}, NumberCase{"-", true},
                                         NumberCase{"57", false}, NumberCase{"-12.5", false}, NumberCase{"", false},
                                         NumberCase{"--5", false}, NumberCase{"-NaN", false},
                                         NumberCase{"- 5", false}));

// A body in front of the camera, with the game's number templates and a canvas.
class DamageNumbers : public testing_support::EngineFixture
{
protected:
    // The templates, canvas and camera are in place before the controller's first frame. The log
    // is cleared last so that the tests count only messages caused by their own hits.
    DamageNumbers()
    {
        content::RegisterShootTextTemplates();
        engine::SceneObject* canvas = engine::SceneObject::Create("UICanvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        engine::SceneObject* view = engine::SceneObject::Create("Camera");
        view->SetTag("MainCamera");
        view->AddComponent<engine::Camera>();
        body = engine::SceneObject::Create("Zombie");
        body->GetTransform()->SetPosition({0.0f, 0.0f, 8.0f});
        numbers = body->AddComponent<ShootTextProController>();
        RunFrames(1);
        log.Clear();
    }
    // Only queues the number; it becomes visible in a later frame. The delay is in seconds and
    // holds back the number's movement, not its appearance.
    void Hit(const std::string& content, TextMoveType move = TextMoveType::RightParabola, float delay = 0.0f)
    {
        numbers->CreatShootText(content, TextAnimationType::Burst, move, delay, -0.5f, 0.0f, body->GetTransform(),
                                engine::Color::White(), 1.0f);
    }
    // Skips references whose number has already been destroyed. The returned pointers are plain
    // ones, so a test that outlives a number must hold it in an engine::Ref instead.
    std::vector<ShootTextComponent*> Shown() const
    {
        std::vector<ShootTextComponent*> shown;
        for (const auto& text : numbers->handleShootTextGroup)
            if (text) shown.push_back(text.Get());
        return shown;
    }
    // Child order is reading order, sign first. The names end in "(Clone)" because each image is a
    // copy of a template.
    static std::vector<std::string> Images(const ShootTextComponent& text)
    {
        std::vector<std::string> names;
        for (int i = 0; i < text.GetTransform()->GetChildCount(); ++i)
            names.push_back(text.GetTransform()->GetChild(i)->GetSceneObject()->GetName());
        return names;
    }

    engine::SceneObject* body = nullptr;
    ShootTextProController* numbers = nullptr;
};

TEST_F(DamageNumbers, ANumberIsBuiltFromItsLooksSignAndDigitImages)
{
    Hit("-57");
    RunUntil([&] { return !Shown().empty(); }, 10);
    // Stops the test here if the wait ran out, since the next check indexes the first element.
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Images(*Shown()[0]),
              (std::vector<std::string>{"Burst_operator_minus(Clone)", "Burst_NumberImage_5(Clone)",
                                        "Burst_NumberImage_7(Clone)"}));
    Hit("-");
    // Long enough for the next number to be released, yet short enough that the first is still
    // shown, which gives two.
    RunFor(0.1f);
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Images(*Shown()[1]), (std::vector<std::string>{"Burst_operator_minus(Clone)"}));
}

TEST_F(DamageNumbers, ARefusedContentOrAFullQueueShowsNothingAndSaysWhy)
{
    Hit("57");
    EXPECT_TRUE(log.HasError("飘字数据不合法"));
    // No frame runs between these hits, so nothing leaves the queue: twenty fit and the
    // twenty-first is refused with a single error. The refused "57" took no place.
    for (int i = 0; i < 21; ++i)
        Hit("-1");
    EXPECT_EQ(numbers->waitShootTextGroup.size(), 20u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "数量过多不能添加!!!"), 1);
}

TEST_F(DamageNumbers, AParabolaNumberFliesRightFadesShrinksAndGoesAfterASecond)
{
    Hit("-57");
    RunUntil([&] { return !Shown().empty(); }, 10);
    // This reference turns false once the number is destroyed, which the end of the test relies
    // on; a plain pointer would be left dangling.
    engine::Ref<ShootTextComponent> text(Shown()[0]);
    RunFor(0.5f);
    EXPECT_GT(text->xMoveOffeset, 0.0);
    EXPECT_GT(text->canvasGroup->alpha, 0.0f);
    EXPECT_LT(text->canvasGroup->alpha, 1.0f);
    // Child 0 is the minus sign, so child 1 is the image of the digit 5.
    const auto* digit = dynamic_cast<engine::RectTransform*>(text->GetTransform()->GetChild(1));
    EXPECT_LT(digit->GetSizeDelta().x, text->sizeDeltaGroup[0].x);
    // Brings the total to about 1.1 seconds, just past the number's life of one second.
    RunFor(0.6f);
    EXPECT_FALSE(text);
    EXPECT_TRUE(numbers->handleShootTextGroup.empty());
}

TEST_F(DamageNumbers, ANumberWaitsWholeUntilItsDelayIsOver)
{
    Hit("-9", TextMoveType::Up, 0.3f);
    RunUntil([&] { return !Shown().empty(); }, 10);
    ShootTextComponent* text = Shown()[0];
    // 0.25 seconds is still inside the delay of 0.3; the later 0.1 brings it to 0.35, when
    // movement must have begun. Up moves only vertically, so x stays exactly zero.
    RunFor(0.25f);
    EXPECT_FALSE(text->isMove);
    EXPECT_FLOAT_EQ(text->canvasGroup->alpha, 1.0f);
    EXPECT_DOUBLE_EQ(text->yMoveOffeset, 0.0);
    RunFor(0.1f);
    EXPECT_TRUE(text->isMove);
    EXPECT_GT(text->yMoveOffeset, 0.0);
    EXPECT_DOUBLE_EQ(text->xMoveOffeset, 0.0);
}

// Twelve waiting hits are enough to shorten the interval between numbers, but even then a frame
// may release no more than one. Once the queue has drained, the interval must be back at 0.05.
TEST_F(DamageNumbers, ABurstOfHitsIsShownAtMostOneNumberAFrame)
{
    for (int i = 0; i < 12; ++i)
        Hit("-" + std::to_string(i));
    RunFrames(1);
    EXPECT_LT(numbers->updateCreatTime, 0.05f);  // speeding up while ten or more wait
    std::size_t before = Shown().size();
    // The limit of 60 frames ends the loop even if the queue never empties, and the check after it
    // then fails.
    for (int frame = 0; frame < 60 && !numbers->waitShootTextGroup.empty(); ++frame) {
        RunFrames(1);
        // The sizes are unsigned, so this counts on no number expiring while the queue drains; a
        // fall in the count would wrap round to a huge value.
        EXPECT_LE(Shown().size() - before, 1u);
        before = Shown().size();
    }
    EXPECT_TRUE(numbers->waitShootTextGroup.empty());
    EXPECT_FLOAT_EQ(numbers->updateCreatTime, 0.05f);
}

TEST_F(DamageNumbers, TheNumbersGoWithTheirBody)
{
    Hit("-3");
    RunUntil([&] { return !Shown().empty(); }, 10);
    engine::Ref<ShootTextComponent> text(Shown()[0]);
    // The body is only deactivated, not destroyed, and that alone must remove its numbers by the
    // next frame.
    body->SetActive(false);
    RunFrames(1);
    EXPECT_FALSE(text);
}

}  // namespace
