#pragma once
#include <string>
#include <string_view>

namespace engine::glsl {

/// Shader sources without their version line: the backend puts "#version 330 core" or "#version 300 es" in front.
extern const char* const MeshVertex;
/// Calls ShadowAttenuation and SoftParticleFade: GlQualityShaders.h's functions go in front of it.
extern const char* const MeshFragment;
extern const char* const UIVertex;
extern const char* const UIFragment;
extern const char* const FullScreenVertex;

/// The fragment source of a built-in image effect by shader name ("Hidden/AnalogTV", ...); a plain copy for names
/// it does not know. Effect uniforms are named like the material properties they take ("_NoiseIntensity").
std::string EffectFragment(std::string_view shaderName);

}  // namespace engine::glsl
