/*
 * Checks how camera effects turn their settings into the material of a full-screen pass, and how
 * tweens animate a material. The effect tests add a component to the fixture's camera, change its
 * fields or profile, then ask GetPassMaterial for the result and read the shader properties by
 * name. No frames are run for them: each call to GetPassMaterial stands for one drawn pass, which
 * matters for jitter and motion blur because these carry state from one call to the next. The
 * tween test needs no camera and drives time with RunFor.
 */
#include "engine/render/AnalogTvEffect.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialTweens.h"
#include "engine/render/PostProcessingBehaviour.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/WhiteBalanceEffect.h"
#include "engine/tween/TweenManager.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using engine::Color;

class CameraEffectsTest : public testing_support::EngineFixture
{
protected:
    engine::Camera* camera = engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>();
};

TEST_F(CameraEffectsTest, AnalogTvPassCarriesItsSettings)
{
    auto* tv = camera->GetSceneObject()->AddComponent<engine::AnalogTvEffect>();
    tv->noiseIntensity = 0.14f;
    tv->scanlinesIntensity = 2.1f;
    tv->scanlinesCount = 993;
    tv->distortion = -0.8f;
    tv->cubicDistortion = 0.97f;
    tv->scale = 1.03f;
    // The pass material is asked for after the fields are set, so it has to carry the values of
    // this moment. The line count is an integer field but reaches the shader as a float.
    const engine::Material* pass = tv->GetPassMaterial(*camera);
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(pass->GetShader()->GetName(), "Hidden/AnalogTV");
    EXPECT_EQ(pass->GetFloat("_NoiseIntensity"), 0.14f);
    EXPECT_EQ(pass->GetFloat("_ScanlinesCount"), 993.0f);
    EXPECT_EQ(pass->GetFloat("_Distortion"), -0.8f);
    EXPECT_EQ(pass->GetFloat("_Scale"), 1.03f);
}

TEST_F(CameraEffectsTest, WhiteBalanceWhitePointByMode)
{
    auto* balance = camera->GetSceneObject()->AddComponent<engine::WhiteBalanceEffect>();
    EXPECT_EQ(balance->GetWhitePoint(), Color(0.5f, 0.5f, 0.5f, 1.0f)) << "neutral until changed";
    balance->temperature = 100.0f;
    // Checks the direction of the shift alone, not its size: the white point has to hold more blue
    // than red.
    EXPECT_GT(balance->GetWhitePoint().b, balance->GetWhitePoint().r) << "warmer cuts blue";
    balance->mode = engine::WhiteBalanceMode::Simple;
    // In Simple mode the chosen colour goes to the shader unchanged, so the temperature of 100 set
    // above must have no effect on it.
    balance->white = Color(230.0f / 255.0f, 119.0f / 255.0f, 1.0f, 1.0f);
    EXPECT_EQ(balance->GetPassMaterial(*camera)->GetColor("_White"), balance->white);
}

TEST_F(CameraEffectsTest, PostStackFollowsItsProfileAndTheQualityLevel)
{
    auto* stack = camera->GetSceneObject()->AddComponent<engine::PostProcessingBehaviour>();
    EXPECT_EQ(stack->GetPassMaterial(*camera), nullptr) << "no profile";
    stack->profile = std::make_shared<engine::PostProcessingProfile>();
    EXPECT_EQ(stack->GetPassMaterial(*camera), nullptr) << "nothing enabled: no pass";

    // Bloom is copied out, changed and stored back whole, while the vignette is switched on in
    // place; the stack has to see both kinds of edit.
    auto bloom = stack->profile->bloom;
    bloom.enabled = true;
    stack->profile->bloom = bloom;
    stack->profile->vignette.enabled = true;
    const engine::Material* pass = stack->GetPassMaterial(*camera);
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(pass->GetFloat("_Bloom"), 1.0f);
    EXPECT_EQ(pass->GetFloat("_Vignette"), 1.0f);
    EXPECT_EQ(pass->GetFloat("_AntiAliasing"), 0.0f);

    // The profile is left as it was, with bloom still enabled. The quality level alone turns
    // _Bloom to 0, and the cheaper vignette keeps the pass alive.
    engine::QualitySettings::SetQualityLevel(1);
    pass = stack->GetPassMaterial(*camera);
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(pass->GetFloat("_Bloom"), 0.0f) << "too costly at this level";
    EXPECT_EQ(pass->GetFloat("_Vignette"), 1.0f);
}

// FXAA is a pass alone; temporal anti-aliasing also shifts the camera's image by a different sub-pixel step each
// frame, eight in turn, each within half a pixel.
TEST_F(CameraEffectsTest, AntiAliasingMethodsTakeTheirOwnPassAndOnlyTheTemporalOneJitters)
{
    auto* stack = camera->GetSceneObject()->AddComponent<engine::PostProcessingBehaviour>();
    stack->profile = std::make_shared<engine::PostProcessingProfile>();
    using Method = engine::PostProcessingProfile::Antialiasing::Method;
    stack->profile->antialiasing = {true, Method::Fxaa};
    const engine::Material* pass = stack->GetPassMaterial(*camera);
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(pass->GetFloat("_AntiAliasing"), 1.0f);
    EXPECT_EQ(pass->GetFloat("_TemporalAntiAliasing"), 0.0f);
    // FXAA works on the finished image, so the projection must stay unshifted.
    EXPECT_EQ(stack->GetProjectionJitter(), engine::Vector2());

    stack->profile->antialiasing.method = Method::Taa;
    std::vector<engine::Vector2> steps;
    // No frame runs inside the loop, so the calls themselves move the jitter on. The step is read
    // after the pass material of the same turn, and nine turns give one full cycle of eight and
    // the start of the next.
    for (int frame = 0; frame < 9; ++frame) {
        pass = stack->GetPassMaterial(*camera);
        EXPECT_EQ(pass->GetFloat("_AntiAliasing"), 0.0f);
        EXPECT_EQ(pass->GetFloat("_TemporalAntiAliasing"), 1.0f);
        const engine::Vector2 step = stack->GetProjectionJitter();
        EXPECT_LT(std::abs(step.x), 0.5f);
        EXPECT_LT(std::abs(step.y), 0.5f);
        steps.push_back(step);
    }
    // Compares each step with those before it, 28 pairs in all, so a repeat anywhere within the
    // cycle is caught.
    for (std::size_t i = 0; i < 8; ++i)
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(steps[i], steps[j]) << i << " " << j;
    EXPECT_EQ(steps[8], steps[0]) << "the ninth frame starts the cycle again";
}

TEST_F(CameraEffectsTest, AmbientOcclusionTakesItsSampleCount)
{
    auto* stack = camera->GetSceneObject()->AddComponent<engine::PostProcessingBehaviour>();
    stack->profile = std::make_shared<engine::PostProcessingProfile>();
    stack->profile->ambientOcclusion.enabled = true;
    using Count = engine::PostProcessingProfile::AmbientOcclusion::SampleCount;
    // The same stack and profile serve all three cases, so a changed sample count has to show in
    // the very next pass material.
    for (const auto& [count, samples] :
         {std::pair(Count::Lowest, 3.0f), std::pair(Count::Low, 6.0f), std::pair(Count::High, 16.0f)}) {
        stack->profile->ambientOcclusion.sampleCount = count;
        EXPECT_EQ(stack->GetPassMaterial(*camera)->GetFloat("_OcclusionSamples"), samples);
    }
}

TEST_F(CameraEffectsTest, PostStackDrawsReflectionsAndMotionBlurAtTheCostlyLevels)
{
    auto* stack = camera->GetSceneObject()->AddComponent<engine::PostProcessingBehaviour>();
    stack->profile = std::make_shared<engine::PostProcessingProfile>();
    stack->profile->screenSpaceReflection.enabled = true;
    stack->profile->motionBlur.enabled = true;
    // True if the matrix leaves a sample point where it is. The point lies off the origin and has
    // three different coordinates, so a turn, a scale or a swap of axes would show as well as a
    // shift.
    const auto still = [](const engine::Matrix4x4& reprojection) {
        const engine::Vector3 point(1, 2, 3);
        return (reprojection.MultiplyPoint3x4(point) - point).Magnitude() < 1e-4f;
    };
    const engine::Material* pass = stack->GetPassMaterial(*camera);
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(pass->GetFloat("_ScreenSpaceReflection"), 1.0f);
    EXPECT_EQ(pass->GetFloat("_ReflectionSteps"), 8.0f) << "low quality";
    EXPECT_EQ(pass->GetFloat("_MotionBlur"), 1.0f);
    // The blur amount is the shutter angle as a part of the full circle: 270 / 360 = 0.75.
    EXPECT_EQ(pass->GetFloat("_BlurAmount"), 0.75f) << "a 270 degree shutter";
    EXPECT_TRUE(still(pass->GetMatrix("_Reprojection"))) << "a first pass has no motion";

    stack->profile->screenSpaceReflection.reflectionQuality =
        engine::PostProcessingProfile::ScreenSpaceReflection::Quality::High;
    // The camera moves between two passes. The next pass compares its place with the one
    // remembered from the pass before, so the first call above is needed to give it something to
    // compare with.
    camera->GetTransform()->SetPosition(camera->GetTransform()->GetPosition() + engine::Vector3(1, 0, 0));
    pass = stack->GetPassMaterial(*camera);
    EXPECT_EQ(pass->GetFloat("_ReflectionSteps"), 16.0f);
    // The matrix leads from the camera's present space to its space at the previous pass. The
    // camera's own place is the origin now; the old camera, one unit further left, saw it at (1,
    // 0, 0).
    const engine::Vector3 wasAt = pass->GetMatrix("_Reprojection").MultiplyPoint3x4(engine::Vector3::Zero());
    EXPECT_NEAR(wasAt.x, 1.0f, 1e-4f) << "the camera's place, seen from where it was, one step to the right";
    EXPECT_NEAR(wasAt.y, 0.0f, 1e-4f);
    EXPECT_NEAR(wasAt.z, 0.0f, 1e-4f);
    // This call remembers the moved camera from the call before, so motion lasts for one pass and
    // is gone if the camera rests.
    EXPECT_TRUE(still(stack->GetPassMaterial(*camera)->GetMatrix("_Reprojection"))) << "still again";

    engine::QualitySettings::SetQualityLevel(1);
    EXPECT_EQ(stack->GetPassMaterial(*camera), nullptr) << "both too costly at this level: no pass";
}

TEST_F(CameraEffectsTest, MaterialTweensWriteItsPropertiesAndDieWithIt)
{
    auto material = std::make_shared<engine::Material>("Standard");
    engine::TweenTextureOffset(material, {1.0f, 0.0f}, 1.0f).SetEase(engine::Ease::Linear);
    engine::TweenColor(material, Color::Red(), 1.0f, "_EmissionColor").SetEase(engine::Ease::Linear);
    engine::TweenFloat(material, "_Intensity", 2.0f, 1.0f).SetEase(engine::Ease::Linear);
    // Half of a one second linear tween: the offset and the red channel are half way to 1, and the
    // float half way to 2. The tolerances allow for being one step of 0.05 s off, which is 0.05
    // for the first two and 0.1 for the float.
    RunFor(0.5f, 0.05f);
    EXPECT_NEAR(material->GetMainTextureOffset().x, 0.5f, 0.06f);
    EXPECT_NEAR(material->GetColor("_EmissionColor").r, 0.5f, 0.06f);
    EXPECT_NEAR(material->GetFloat("_Intensity"), 1.0f, 0.11f);

    // Tweens are found by the address of the object they write, so one call ends all three and
    // returns how many it ended.
    EXPECT_EQ(engine::KillTweens(static_cast<const void*>(material.get())), 3);
    const float offset = material->GetMainTextureOffset().x;
    // The killed tweens had half a second left to run, so a survivor would move the offset here.
    RunFor(0.5f, 0.05f);
    EXPECT_EQ(material->GetMainTextureOffset().x, offset);

    // A material nobody holds any more is not written.
    std::weak_ptr<engine::Material> gone = material;
    // The tween starts while the material is still held, then its last outside owner lets go. Had
    // the tween kept a shared pointer, the material would live on and the weak pointer would not
    // expire.
    engine::TweenFade(material, 0.0f, 1.0f);
    material.reset();
    RunFor(0.5f, 0.05f);
    EXPECT_TRUE(gone.expired());
}

}  // namespace
