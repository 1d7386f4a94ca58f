#include "engine/render/PostProcessingBehaviour.h"

#include "engine/render/QualitySettings.h"

namespace engine {

const Material* PostProcessingBehaviour::GetPassMaterial(const Camera& /*camera*/)
{
    if (!profile) return nullptr;
    const PostProcessingProfile& p = *profile;
    const bool costly = QualitySettings::GetCostlyEffects();
    const bool bloom = p.bloom.enabled && costly;
    const bool depthOfField = p.depthOfField.enabled && costly;
    const bool occlusion = p.ambientOcclusion.enabled && costly;
    if (!p.antialiasing.enabled && !bloom && !depthOfField && !occlusion && !p.chromaticAberration.enabled &&
        !p.vignette.enabled)
        return nullptr;
    if (!material) material = std::make_shared<Material>("Hidden/PostStack");
    const auto flag = [](bool on) { return on ? 1.0f : 0.0f; };
    material->SetFloat("_AntiAliasing", flag(p.antialiasing.enabled));
    material->SetFloat("_Bloom", flag(bloom));
    material->SetFloat("_BloomIntensity", p.bloom.intensity);
    material->SetFloat("_BloomThreshold", p.bloom.threshold);
    material->SetFloat("_DepthOfField", flag(depthOfField));
    material->SetFloat("_FocusDistance", p.depthOfField.focusDistance);
    material->SetFloat("_AmbientOcclusion", flag(occlusion));
    material->SetFloat("_OcclusionIntensity", p.ambientOcclusion.intensity);
    material->SetFloat("_ChromaticAberration", flag(p.chromaticAberration.enabled));
    material->SetFloat("_ChromaticIntensity", p.chromaticAberration.intensity);
    material->SetFloat("_Vignette", flag(p.vignette.enabled));
    material->SetFloat("_VignetteIntensity", p.vignette.intensity);
    return material.get();
}

}  // namespace engine
