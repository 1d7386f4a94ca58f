/*
 * Copies the effect's public fields into its material on each call, so changed fields show up in
 * the next pass.
 */
#include "engine/render/AnalogTvEffect.h"

namespace engine {

const Material* AnalogTvEffect::GetPassMaterial(const Camera& /*camera*/)
{
    // Created once and kept; the returned pointer stays owned by the effect.
    if (!material) material = std::make_shared<Material>("Hidden/AnalogTV");
    material->SetFloat("_Grayscale", grayscale ? 1.0f : 0.0f);
    material->SetFloat("_NoiseIntensity", noiseIntensity);
    material->SetFloat("_ScanlinesIntensity", scanlinesIntensity);
    material->SetFloat("_ScanlinesCount", float(scanlinesCount));
    material->SetFloat("_ScanlinesOffset", scanlinesOffset);
    material->SetFloat("_Distortion", distortion);
    material->SetFloat("_CubicDistortion", cubicDistortion);
    material->SetFloat("_Scale", scale);
    return material.get();
}

}  // namespace engine
