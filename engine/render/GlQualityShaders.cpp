/*
 * GLSL sources for drawing shadow casters into a depth map, for shading surfaces with that map,
 * probe reflections and soft particle edges, and for copying a single-sampled image into another
 * frame buffer. None of them carries a version line, and the shared block of functions has no
 * main, so each compiles only after the caller has put the rest around it. The depth written by
 * the first pair is read back through uShadowMap, so both passes have to be given the same
 * uWorldToShadow.
 */
#include "engine/render/GlQualityShaders.h"

namespace engine::glsl {

// Location 0 is where the mesh vertex arrays keep their positions, so a mesh's own buffers serve
// this pass unchanged. The stored depth runs 0..1, which is why ShadowAttenuation applies `* 0.5 +
// 0.5` to the same product before it compares.
const char* const ShadowDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uWorldToShadow;
void main() { gl_Position = uWorldToShadow * (uModel * vec4(aPosition, 1.0)); }
)";

// Empty because the depth test writes the depth by itself, and the shadow map's frame buffer has
// no colour to fill.
const char* const ShadowDepthFragment = R"(
void main() {}
)";

// ShadowAttenuation does not divide by w, so uWorldToShadow has to be orthographic. With strength
// 0.8, a fully hidden point halfway through the fade gets 1 - 0.8 * 1 * 0.5 = 0.6; points outside
// the map count as lit. Probe weights never add up to more than 1: with 0.7 and 0.6 the second is
// cut to 0.3 and no sky is left. LinearSceneDepth undoes the projection, a perspective depth of 0
// giving near and 1 giving far.
const char* const SurfaceQualityFunctions = R"(
uniform highp sampler2DShadow uShadowMap;
uniform int uReceiveShadow;
uniform int uShadowSoft;
uniform mat4 uWorldToShadow;
uniform vec4 uShadowParams;  // one texel in uv, one texel in world units, strength, 1 / fade length
uniform vec4 uShadowFade;    // the camera's position, the distance the fade starts at
uniform highp sampler2D uSceneDepth;
uniform int uSoftParticle;
uniform vec4 uSoftParams;  // near, far, 1 / fade distance, 1 for a perspective camera
uniform vec2 uBufferTexel;  // one pixel of the frame buffer in uv
// 1 where the directional light reaches the surface, down to 1 - strength in its shadow.
float ShadowAttenuation(vec3 world, vec3 normal)
{
    if (uReceiveShadow == 0) return 1.0;
    // Looked up a texel off the surface, against self-shadowing speckles on slopes.
    vec4 clip = uWorldToShadow * vec4(world + normal * uShadowParams.y * 1.5, 1.0);
    vec3 p = clip.xyz * 0.5 + 0.5;
    if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
    float lit = 0.0;
    if (uShadowSoft == 1) {
        // Four filtered taps half a texel off each way: each blends two by two texels, so the edge softens over
        // three.
        vec2 d = vec2(0.5 * uShadowParams.x);
        lit = texture(uShadowMap, vec3(p.xy + vec2(-d.x, -d.y), p.z)) + texture(uShadowMap, vec3(p.xy + vec2(d.x, -d.y), p.z)) +
              texture(uShadowMap, vec3(p.xy + vec2(-d.x, d.y), p.z)) + texture(uShadowMap, vec3(p.xy + d, p.z));
        lit *= 0.25;
    } else {
        lit = texture(uShadowMap, p);
    }
    float fade = clamp((length(world - uShadowFade.xyz) - uShadowFade.w) * uShadowParams.w, 0.0, 1.0);
    return 1.0 - uShadowParams.z * (1.0 - lit) * (1.0 - fade);
}
uniform samplerCube uReflectionMap;
uniform samplerCube uReflectionMap2;
uniform int uProbeCount;  // 0: the plain sky; 1 or 2 probes' cubemaps
uniform vec3 uProbeCenter[2];
uniform vec3 uProbeHalfSize[2];
uniform float uProbeBlend[2];      // the blend distance inside the box
uniform int uProbeBoxProjection[2];
uniform vec3 uSkyColor;
// How much of a probe a point takes: 1 deep in its box, fading to 0 at its faces over the blend distance.
float ProbeWeight(int i, vec3 world)
{
    vec3 inside = uProbeHalfSize[i] - abs(world - uProbeCenter[i]);
    float depth = min(min(inside.x, inside.y), inside.z);
    if (uProbeBlend[i] <= 0.0) return depth >= 0.0 ? 1.0 : 0.0;
    return clamp(depth / uProbeBlend[i], 0.0, 1.0);
}
// The direction to look the cubemap up in: with box projection, from the probe to where the ray leaves its box.
vec3 ProbeDirection(int i, vec3 world, vec3 ray)
{
    if (uProbeBoxProjection[i] == 0) return ray;
    vec3 safe = mix(vec3(1e-5), ray, greaterThan(abs(ray), vec3(1e-5)));
    vec3 far = max((uProbeCenter[i] + uProbeHalfSize[i] - world) / safe, (uProbeCenter[i] - uProbeHalfSize[i] - world) / safe);
    float t = min(min(far.x, far.y), far.z);
    return t > 0.0 ? world + ray * t - uProbeCenter[i] : ray;
}
vec3 ProbeReflection(vec3 world, vec3 ray, float lod)
{
    if (uProbeCount == 0) return uSkyColor;
    float first = ProbeWeight(0, world);
    vec3 seen = textureLod(uReflectionMap, ProbeDirection(0, world, ray), lod).rgb * first;
    float rest = 1.0 - first;
    if (uProbeCount > 1 && rest > 0.0) {
        float second = min(ProbeWeight(1, world), rest);
        seen += textureLod(uReflectionMap2, ProbeDirection(1, world, ray), lod).rgb * second;
        rest -= second;
    }
    return seen + uSkyColor * rest;
}
// A modest fresnel reflection: nothing where the surface faces the eye, up to a quarter at grazing angles; shiny
// surfaces reflect up to twice as much, and more sharply.
vec3 Reflection(vec3 rgb, vec3 world, vec3 n, vec3 toEye, float shine)
{
    float s = clamp(shine, 0.0, 1.0);
    float weight = pow(1.0 - clamp(dot(n, toEye), 0.0, 1.0), 5.0) * 0.25 * (1.0 + s);
    if (weight <= 0.0) return rgb;
    return mix(rgb, ProbeReflection(world, reflect(-toEye, n), (1.0 - s) * 3.0), weight);
}
float LinearSceneDepth(float depth)
{
    if (uSoftParams.w < 0.5) return mix(uSoftParams.x, uSoftParams.y, depth);
    float ndc = depth * 2.0 - 1.0;
    return 2.0 * uSoftParams.x * uSoftParams.y / (uSoftParams.y + uSoftParams.x - ndc * (uSoftParams.y - uSoftParams.x));
}
// 0 where a soft particle meets the scene behind it, rising to 1 over the fade distance.
float SoftParticleFade()
{
    if (uSoftParticle == 0) return 1.0;
    float scene = LinearSceneDepth(texture(uSceneDepth, gl_FragCoord.xy * uBufferTexel).r);
    return clamp((scene - LinearSceneDepth(gl_FragCoord.z)) * uSoftParams.z, 0.0, 1.0);
}
)";

const char* const CopyIntoFragment = R"(
uniform sampler2D uSource;
uniform sampler2D uDepth;
uniform int uWithDepth;
uniform vec4 uRegion;  // the viewport in the source's uv: origin, size
in vec2 vUV;
out vec4 fragColor;
void main()
{
    vec2 uv = uRegion.xy + vUV * uRegion.zw;
    fragColor = texture(uSource, uv);
    gl_FragDepth = uWithDepth == 1 ? texture(uDepth, uv).r : 1.0;
}
)";

}  // namespace engine::glsl
