/*
 * Turns the profile into the properties of one full-stack material, once per camera pass.
 * GetPassMaterial first updates the camera history and the jitter, then decides which effects run,
 * and returns null when none does. GetProjectionJitter hands out the jitter chosen by the latest
 * call, so its value changes only when GetPassMaterial runs.
 */
#include "engine/render/PostProcessingBehaviour.h"

#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"

#include <algorithm>

namespace engine {
namespace {
// The radical inverse of `index` in `base`: well-spread points in [0, 1).
float Halton(int index, int base)
{
    // Mirrors the digits of the index behind the point: index 3 in base 2 is 11, giving 0.5 + 0.25
    // = 0.75. Index 0 gives 0.
    float result = 0.0f, fraction = 1.0f;
    for (int i = index; i > 0; i /= base) {
        fraction /= float(base);
        result += fraction * float(i % base);
    }
    return result;
}
}  // namespace

const Material* PostProcessingBehaviour::GetPassMaterial(const Camera& camera)
{
    // Kept every pass, so motion blur switched on later starts from the camera's last place, not from nowhere.
    const Matrix4x4 worldToCamera = camera.GetCameraView().GetWorldToCameraMatrix();
    // Leads from the present camera space through the world into the camera space of the last
    // pass. On the first pass both matrices are the same, which gives the identity and so no
    // motion.
    const Matrix4x4 reprojection = (seenCamera ? lastWorldToCamera : worldToCamera) * worldToCamera.Inverse();
    lastWorldToCamera = worldToCamera;
    seenCamera = true;
    // Reset before the early returns, so a shift from temporal anti-aliasing does not linger once
    // it is off.
    jitter = Vector2();
    if (!profile) return nullptr;
    const PostProcessingProfile& p = *profile;
    using Method = PostProcessingProfile::Antialiasing::Method;
    const bool fxaa = p.antialiasing.enabled && p.antialiasing.method == Method::Fxaa;
    const bool temporal = p.antialiasing.enabled && p.antialiasing.method == Method::Taa;
    if (temporal) {
        // Cycles through 1 to 8, skipping index 0, which would give 0 in both bases.
        jitterIndex = jitterIndex % 8 + 1;
        // Centres the points on zero: index 1 gives (0.5, 0.333) and so a jitter of (0, -0.167).
        jitter = Vector2(Halton(jitterIndex, 2) - 0.5f, Halton(jitterIndex, 3) - 0.5f);
    }
    const bool costly = QualitySettings::GetCostlyEffects();
    const bool bloom = p.bloom.enabled && costly;
    const bool depthOfField = p.depthOfField.enabled && costly;
    const bool occlusion = p.ambientOcclusion.enabled && costly;
    const bool reflections = p.screenSpaceReflection.enabled && costly;
    const bool motionBlur = p.motionBlur.enabled && costly;
    // Tests the flags after the quality level has been applied, so a profile with only bloom on
    // returns null at a low level.
    if (!p.antialiasing.enabled && !bloom && !depthOfField && !occlusion && !reflections && !motionBlur &&
        !p.chromaticAberration.enabled && !p.vignette.enabled)
        return nullptr;
    // Made on first need and then reused; the properties below are written again each pass, so
    // profile edits show at the next one.
    if (!material) material = std::make_shared<Material>("Hidden/PostStack");
    const auto flag = [](bool on) { return on ? 1.0f : 0.0f; };
    material->SetFloat("_AntiAliasing", flag(fxaa));
    material->SetFloat("_TemporalAntiAliasing", flag(temporal));
    material->SetFloat("_Bloom", flag(bloom));
    material->SetFloat("_BloomIntensity", p.bloom.intensity);
    material->SetFloat("_BloomThreshold", p.bloom.threshold);
    material->SetFloat("_DepthOfField", flag(depthOfField));
    material->SetFloat("_FocusDistance", p.depthOfField.focusDistance);
    material->SetFloat("_AmbientOcclusion", flag(occlusion));
    material->SetFloat("_OcclusionIntensity", p.ambientOcclusion.intensity);
    material->SetFloat("_OcclusionSamples", float(int(p.ambientOcclusion.sampleCount)));
    material->SetFloat("_ChromaticAberration", flag(p.chromaticAberration.enabled));
    material->SetFloat("_ChromaticIntensity", p.chromaticAberration.intensity);
    material->SetFloat("_ScreenSpaceReflection", flag(reflections));
    using ReflectionQuality = PostProcessingProfile::ScreenSpaceReflection::Quality;
    material->SetFloat("_ReflectionSteps",
                       p.screenSpaceReflection.reflectionQuality == ReflectionQuality::High ? 16 : 8);
    material->SetFloat("_MotionBlur", flag(motionBlur));
    // The share of a full turn: 270 degrees gives 0.75.
    material->SetFloat("_BlurAmount", std::clamp(p.motionBlur.shutterAngle, 0.0f, 360.0f) / 360.0f);
    material->SetMatrix("_Reprojection", reprojection);
    material->SetFloat("_Vignette", flag(p.vignette.enabled));
    material->SetFloat("_VignetteIntensity", p.vignette.intensity);
    return material.get();
}

}  // namespace engine
