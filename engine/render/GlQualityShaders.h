#pragma once

namespace engine::glsl {

/// Sources of the passes behind the quality options (shadows, multisampling, soft particles), without their
/// version line, as in GlShaders.h.
extern const char* const ShadowDepthVertex;
extern const char* const ShadowDepthFragment;
/// Put in front of the mesh fragment shader: ShadowAttenuation(world, normal) and SoftParticleFade().
extern const char* const SurfaceQualityFunctions;
/// Copies a frame buffer's colour (and, with uWithDepth, its depth) into a multisampled one.
extern const char* const CopyIntoFragment;

}  // namespace engine::glsl
