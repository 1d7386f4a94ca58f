/*
 * Holds the renderer's GLSL as raw strings: vertex and fragment stages for meshes and for the UI,
 * one vertex stage that covers the screen, and fragment bodies for camera effects. EffectFragment
 * picks an effect's body by shader name and puts the common header before it, so effects share the
 * same source, depth and view inputs. The strings have no version line, and the mesh fragment
 * stage calls ShadowAttenuation, Reflection and SoftParticleFade without defining them, so a
 * prelude supplying these must come first when a program is compiled. Everything here is constant
 * text; values reach the shaders through uniforms whose names must match exactly.
 */
#include "engine/render/GlShaders.h"

#include "engine/render/Shader.h"

namespace engine::glsl {

// The outline push happens after uModel, so uOutline is a width in world units whatever the
// object's scale. A zero normal is left alone because normalizing it would give undefined
// positions. vNormal is passed on without being normalized, since interpolation would shorten it
// again anyway; the fragment stage does that. In the ST vectors xy is the offset and zw the scale:
// a uv of 0.5 with scale 2 and offset 0.25 becomes 1.25. The attribute locations are a contract
// with the vertex array setup.
const char* const MeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uMainST;
uniform vec4 uSecondST;
uniform float uOutline;  // above 0: the mesh pushed out along its normals by this much (an outline shell)
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
out vec2 vUV2;
out vec4 vColor;
void main()
{
    vec4 world = uModel * vec4(aPosition, 1.0);
    vNormal = uNormalMatrix * aNormal;
    if (uOutline > 0.0 && dot(vNormal, vNormal) > 0.0) world.xyz += normalize(vNormal) * uOutline;
    vWorld = world.xyz;
    vUV = aUV * uMainST.zw + uMainST.xy;
    vUV2 = aUV * uSecondST.zw + uSecondST.xy;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// Mode 2 returns before texturing, light and fog. Lit surfaces sum ambient, the shadowed
// directional light and at most four point lights; a point light's fade is squared, so at half its
// range it gives a quarter of its strength. uLightDirection is the way the light travels and must
// have unit length, as it is used without normalizing. Shadows take the mesh normal, not the
// bumped one. Emission is added after lighting, so unlit surfaces glow too, and fog comes last:
// linear fog from 10 to 110 at distance 60 keeps half the surface's colour. The second layer never
// changes alpha.
const char* const MeshFragment = R"(
uniform sampler2D uMainTex;
uniform sampler2D uSecondTex;
uniform vec4 uColor;
uniform vec4 uEmission;
uniform int uMode;  // 0 unlit, 1 lit, 2 flat colour
uniform vec4 uFlatColor;
uniform int uXRayGlow;    // the flat colour as a glow: times uXRayBias plus a fresnel edge
uniform float uXRayBias;
uniform sampler2D uBumpTex;
uniform int uHasBump;
uniform int uHasSecond;
uniform float uLayerBrightness;
uniform float uShine;
uniform int uRim;
uniform vec4 uRimColor;
uniform float uRimPower;
uniform vec3 uAmbient;
uniform int uHasDirectional;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform int uPointCount;
uniform vec3 uPointPosition[4];
uniform vec3 uPointColor[4];
uniform float uPointRange[4];
uniform vec3 uCameraPosition;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams;  // density, start, end
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec2 vUV2;
in vec4 vColor;
out vec4 fragColor;
// The normal of a normal map at uv, in world space; the tangent frame comes from the position and uv slopes, so
// meshes need no tangents.
vec3 BumpedNormal(vec3 n, vec2 uv)
{
    vec3 dp1 = dFdx(vWorld), dp2 = dFdy(vWorld);
    vec2 duv1 = dFdx(uv), duv2 = dFdy(uv);
    vec3 dp2perp = cross(dp2, n), dp1perp = cross(n, dp1);
    vec3 t = dp2perp * duv1.x + dp1perp * duv2.x;
    vec3 b = dp2perp * duv1.y + dp1perp * duv2.y;
    float size = max(dot(t, t), dot(b, b));
    if (size <= 0.0) return n;
    float scale = inversesqrt(size);
    vec3 m = texture(uBumpTex, uv).xyz * 2.0 - 1.0;
    return normalize(mat3(t * scale, b * scale, n) * m);
}
// The shine's highlights of the lights on a surface facing n (Blinn-Phong, as sharp as the CPU rasteriser's).
const float ShineSharpness = 32.0;
vec3 Highlight(vec3 n)
{
    vec3 toEye = normalize(uCameraPosition - vWorld);
    vec3 sum = vec3(0.0);
    if (uHasDirectional == 1)
        sum += uLightColor * pow(max(dot(n, normalize(toEye - uLightDirection)), 0.0), ShineSharpness);
    for (int i = 0; i < 4; ++i) {
        if (i >= uPointCount) break;
        vec3 toLight = uPointPosition[i] - vWorld;
        float fade = clamp(1.0 - length(toLight) / uPointRange[i], 0.0, 1.0);
        sum += uPointColor[i] * pow(max(dot(n, normalize(toEye + normalize(toLight))), 0.0), ShineSharpness) *
               fade * fade;
    }
    return sum * uShine;
}
void main()
{
    if (uMode == 2) {
        if (uXRayGlow == 1) {
            float facing = clamp(abs(dot(normalize(uCameraPosition - vWorld), normalize(vNormal))), 0.0, 1.0);
            fragColor = vec4(uFlatColor.rgb * (uXRayBias + pow(1.0 - facing, 5.0)), 1.0);
        } else {
            fragColor = uFlatColor;
        }
        return;
    }
    vec4 albedo = texture(uMainTex, vUV) * uColor * vColor;
    if (uHasSecond == 1) {
        vec4 layer = texture(uSecondTex, vUV2);
        albedo.rgb = mix(albedo.rgb, layer.rgb * uLayerBrightness, layer.a);
    }
    vec3 rgb = albedo.rgb;
    if (uMode == 1) {
        vec3 n = normalize(vNormal);
        if (uHasBump == 1) n = BumpedNormal(n, vUV);
        vec3 light = uAmbient;
        float facing = max(dot(n, -uLightDirection), 0.0);
        if (uHasDirectional == 1 && facing > 0.0)
            light += uLightColor * facing * ShadowAttenuation(vWorld, normalize(vNormal));
        for (int i = 0; i < 4; ++i) {
            if (i >= uPointCount) break;
            vec3 toLight = uPointPosition[i] - vWorld;
            float distance = length(toLight);
            float fade = clamp(1.0 - distance / uPointRange[i], 0.0, 1.0);
            light += uPointColor[i] * max(dot(n, toLight / max(distance, 0.0001)), 0.0) * fade * fade;
        }
        rgb *= light;
        if (uShine > 0.0) rgb += Highlight(n);
        vec3 toEye = normalize(uCameraPosition - vWorld);
        rgb = Reflection(rgb, vWorld, n, toEye, uShine);
        if (uRim == 1) rgb += uRimColor.rgb * pow(1.0 - clamp(dot(toEye, n), 0.0, 1.0), max(uRimPower, 0.01));
    }
    rgb += uEmission.rgb;
    if (uFogMode > 0) {
        float d = length(uCameraPosition - vWorld);
        float f = 1.0;
        if (uFogMode == 1) f = clamp((uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 0.0001), 0.0, 1.0);
        else if (uFogMode == 2) f = exp(-uFogParams.x * d);
        else f = exp(-(uFogParams.x * d) * (uFogParams.x * d));
        rgb = mix(uFogColor, rgb, f);
    }
    fragColor = vec4(rgb, albedo.a * SoftParticleFade());
}
)";

// Uses the same attribute locations as the mesh stage and leaves out 1, because UI vertices need
// no normal. Positions are in canvas space, and one matrix takes them straight to clip space. The
// z of each vertex goes through that matrix as well, so a canvas drawn with depth testing lands at
// its proper depth.
const char* const UIVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uCanvasToClip;
out vec2 vUV;
out vec4 vColor;
void main()
{
    vUV = aUV;
    vColor = aColor;
    gl_Position = uCanvasToClip * vec4(aPosition, 1.0);
}
)";

// With uAlphaOnly set, the texture's red channel is read as coverage and the colour comes from the
// vertex alone: coverage 0.5 on a vertex alpha of 0.8 gives 0.4. Red is used because a one-channel
// texture samples as red with an alpha of 1. The tint applies to both kinds. Greyscale comes after
// the tint, so the tint's hue disappears too and just its brightness counts; alpha is untouched.
// The three weights add up to 1, which keeps white white.
const char* const UIFragment = R"(
uniform sampler2D uTexture;
uniform int uAlphaOnly;
uniform vec4 uTint;
uniform int uGrayscale;
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
void main()
{
    vec4 texel = texture(uTexture, vUV);
    vec4 color = (uAlphaOnly == 1 ? vec4(vColor.rgb, vColor.a * texel.r) : texel * vColor) * uTint;
    if (uGrayscale == 1) color.rgb = vec3(dot(color.rgb, vec3(0.299, 0.587, 0.114)));
    fragColor = color;
}
)";

// Builds its corners from gl_VertexID, so it needs no vertex buffer, but a core profile still
// wants a vertex array bound. It must be drawn as one triangle of three vertices: ids 0, 1 and 2
// give corners (0,0), (2,0) and (0,2), which become clip positions (-1,-1), (3,-1) and (-1,3). The
// parts outside the screen are clipped, and vUV runs from 0 to 1 over what remains. A single
// triangle has no diagonal seam where pixels would be shaded twice.
const char* const FullScreenVertex = R"(
out vec2 vUV;
void main()
{
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUV = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

namespace {
// Declares vUV, fragColor and the shared uniforms, so a body must not declare them again.
// LinearDepth undoes a perspective projection: a stored depth of 0 gives the near distance and 1
// gives the far one, so uClip has to hold the planes the depth was drawn with. ViewPosition scales
// the screen position by uTanHalf and that distance. ViewNormal compares the pixel with its right
// and upper neighbours; crossing dy with dx, in that order, makes the normal face the camera, and
// swapping them would flip it.
const char* const EffectHeader = R"(
uniform sampler2D uSource;
uniform sampler2D uDepth;  // the scene's depth buffer, 0..1
uniform vec2 uTexel;
uniform float uTime;
uniform vec2 uClip;     // near, far
uniform vec2 uTanHalf;  // half the view's width and height at distance 1
in vec2 vUV;
out vec4 fragColor;
float Random(vec2 seed) { return fract(sin(dot(seed, vec2(12.9898, 78.233))) * 43758.5453); }
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
// Distance in front of the camera of what was drawn at uv.
float LinearDepth(vec2 uv)
{
    float d = texture(uDepth, uv).r * 2.0 - 1.0;
    return 2.0 * uClip.x * uClip.y / (uClip.y + uClip.x - d * (uClip.y - uClip.x));
}
// Camera-space position (x right, y up, z forward) and normal of what was drawn at uv.
vec3 ViewPosition(vec2 uv)
{
    float z = LinearDepth(uv);
    return vec3((uv * 2.0 - 1.0) * uTanHalf * z, z);
}
vec3 ViewNormal(vec2 uv)
{
    vec3 p = ViewPosition(uv);
    vec3 dx = ViewPosition(uv + vec2(uTexel.x, 0.0)) - p;
    vec3 dy = ViewPosition(uv + vec2(0.0, uTexel.y)) - p;
    return normalize(cross(dy, dx));
}
)";

// Copies the source with its alpha. It serves both as a plain copy and as the stand-by for effect
// names that match nothing. It reads none of the header's other uniforms, so their locations may
// come back as -1, which GL ignores when they are set.
const char* const BlitBody = R"(
void main() { fragColor = texture(uSource, vUV); }
)";

// Barrel distortion, noise and scan lines of an old television.
const char* const AnalogTvBody = R"(
uniform float _NoiseIntensity;
uniform float _ScanlinesIntensity;
uniform float _ScanlinesCount;
uniform float _ScanlinesOffset;
uniform float _Distortion;
uniform float _CubicDistortion;
uniform float _Scale;
uniform float _Grayscale;
void main()
{
    vec2 centred = vUV - 0.5;
    float r2 = dot(centred, centred);
    float factor = 1.0 + r2 * (_Distortion + _CubicDistortion * sqrt(r2));
    vec2 uv = centred * factor / max(_Scale, 0.01) + 0.5;
    if (uv.x < 0.0 || uv.x > 1.0 || uv.y < 0.0 || uv.y > 1.0) {
        fragColor = vec4(0.0, 0.0, 0.0, 1.0);
        return;
    }
    vec3 color = texture(uSource, uv).rgb;
    if (_Grayscale > 0.5) color = vec3(Luma(color));
    float noise = Random(uv * 512.0 + vec2(uTime * 37.0, uTime * 91.0));
    color = mix(color, color * noise * 2.0, clamp(_NoiseIntensity, 0.0, 1.0));
    float line = 0.5 + 0.5 * sin((uv.y * _ScanlinesCount + _ScanlinesOffset) * 3.14159265);
    color *= mix(1.0, line, clamp(_ScanlinesIntensity * 0.25, 0.0, 1.0));
    fragColor = vec4(color, 1.0);
}
)";

// Scales the channels so that the given white point reads as neutral at its own brightness.
const char* const WhiteBalanceBody = R"(
uniform vec4 _White;
void main()
{
    vec4 source = texture(uSource, vUV);
    vec3 white = max(_White.rgb, vec3(0.001));
    fragColor = vec4(clamp(source.rgb * (Luma(white) / white), 0.0, 1.0), source.a);
}
)";

// The settings-driven stack at a simple quality: each part switched by its float flag.
const char* const PostStackBody = R"(
uniform float _AntiAliasing;
uniform float _Bloom;
uniform float _BloomIntensity;
uniform float _BloomThreshold;
uniform float _ChromaticAberration;
uniform float _ChromaticIntensity;
uniform float _Vignette;
uniform float _VignetteIntensity;
uniform float _DepthOfField;
uniform float _FocusDistance;
uniform float _AmbientOcclusion;
uniform float _OcclusionIntensity;
uniform float _OcclusionSamples;  // 3 lowest .. 16 high
uniform float _ScreenSpaceReflection;
uniform float _ReflectionSteps;  // 8 low, 16 high
uniform float _MotionBlur;
uniform float _BlurAmount;       // the shutter angle's share of the frame
uniform mat4 _Reprojection;      // this pass's camera space to the last pass's (GL's, looking down -Z)
vec3 Fetch(vec2 uv) { return texture(uSource, uv).rgb; }
float LumaAt(vec2 uv) { return Luma(Fetch(uv)); }
// Fast approximate anti-aliasing: finds the edge through the pixel by the luminance around it, walks along it both
// ways to its ends, and samples across it as far as the pixel's place on the edge says (half a pixel at an end of
// a step, none in the middle), plus a blend for lone sub-pixel details.
vec3 Fxaa(vec2 uv)
{
    vec3 centre = Fetch(uv);
    float m = Luma(centre);
    float n = LumaAt(uv + vec2(0.0, uTexel.y)), s = LumaAt(uv - vec2(0.0, uTexel.y));
    float e = LumaAt(uv + vec2(uTexel.x, 0.0)), w = LumaAt(uv - vec2(uTexel.x, 0.0));
    float lowest = min(m, min(min(n, s), min(e, w))), highest = max(m, max(max(n, s), max(e, w)));
    float range = highest - lowest;
    if (range < max(0.0312, highest * 0.125)) return centre;
    float ne = LumaAt(uv + uTexel), sw = LumaAt(uv - uTexel);
    float nw = LumaAt(uv + vec2(-uTexel.x, uTexel.y)), se = LumaAt(uv + vec2(uTexel.x, -uTexel.y));
    float across = abs(nw + sw - 2.0 * w) + 2.0 * abs(n + s - 2.0 * m) + abs(ne + se - 2.0 * e);
    float along = abs(nw + ne - 2.0 * n) + 2.0 * abs(w + e - 2.0 * m) + abs(sw + se - 2.0 * s);
    bool horizontal = across >= along;  // the luminance changes up and down: the edge runs sideways
    float below = horizontal ? s : w, above = horizontal ? n : e;
    float step = horizontal ? uTexel.y : uTexel.x;
    float gradient = abs(above - m), side = above;
    if (abs(below - m) >= gradient) {
        gradient = abs(below - m);
        side = below;
        step = -step;
    }
    float edgeLuma = 0.5 * (m + side);
    float threshold = 0.25 * gradient;
    vec2 onEdge = uv + (horizontal ? vec2(0.0, step * 0.5) : vec2(step * 0.5, 0.0));
    vec2 direction = horizontal ? vec2(uTexel.x, 0.0) : vec2(0.0, uTexel.y);
    vec2 back = onEdge - direction, ahead = onEdge + direction;
    float endBack = LumaAt(back) - edgeLuma, endAhead = LumaAt(ahead) - edgeLuma;
    bool doneBack = abs(endBack) >= threshold, doneAhead = abs(endAhead) >= threshold;
    const float Strides[11] = float[](1.0, 1.0, 1.0, 1.0, 1.5, 2.0, 2.0, 2.0, 2.0, 4.0, 8.0);
    for (int i = 0; i < 11 && !(doneBack && doneAhead); ++i) {
        if (!doneBack) {
            back -= direction * Strides[i];
            endBack = LumaAt(back) - edgeLuma;
            doneBack = abs(endBack) >= threshold;
        }
        if (!doneAhead) {
            ahead += direction * Strides[i];
            endAhead = LumaAt(ahead) - edgeLuma;
            doneAhead = abs(endAhead) >= threshold;
        }
    }
    float toBack = horizontal ? uv.x - back.x : uv.y - back.y;
    float toAhead = horizontal ? ahead.x - uv.x : ahead.y - uv.y;
    float nearest = min(toBack, toAhead);
    float endLuma = toBack < toAhead ? endBack : endAhead;
    // Only the end where the edge steps towards this pixel's side pulls it across.
    float offset = ((endLuma < 0.0) != (m < edgeLuma)) ? 0.5 - nearest / (toBack + toAhead) : 0.0;
    float average = (2.0 * (n + s + e + w) + ne + nw + se + sw) / 12.0;
    float lone = clamp(abs(average - m) / range, 0.0, 1.0);
    lone = (3.0 - 2.0 * lone) * lone * lone;
    offset = max(offset, lone * lone * 0.75);
    return Fetch(uv + (horizontal ? vec2(0.0, offset * step) : vec2(offset * step, 0.0)));
}
// Where a camera-space point (z forward) lands on the screen.
vec2 ViewToUV(vec3 p) { return p.xy / (max(p.z, 0.0001) * uTanHalf) * 0.5 + 0.5; }
// Marches the view ray mirrored at the pixel's surface through the depth buffer, in steps growing with distance,
// and mixes in what it meets by a fresnel weight, fading towards the screen's edges.
vec3 ScreenSpaceReflection(vec3 color)
{
    if (LinearDepth(vUV) > uClip.y * 0.99) return color;  // the sky mirrors nothing
    vec3 p = ViewPosition(vUV);
    vec3 n = ViewNormal(vUV);
    vec3 v = normalize(p);
    vec3 r = reflect(v, n);
    float weight = pow(1.0 - clamp(dot(-v, n), 0.0, 1.0), 5.0) * 0.5;
    if (weight < 0.01) return color;
    float stepLength = p.z * 0.05 * 16.0 / _ReflectionSteps;
    vec3 q = p;
    for (int i = 0; i < 16; ++i) {
        if (float(i) >= _ReflectionSteps) break;
        q += r * stepLength;
        if (q.z <= uClip.x) break;
        vec2 uv = ViewToUV(q);
        if (uv.x < 0.0 || uv.y < 0.0 || uv.x > 1.0 || uv.y > 1.0) break;
        float behind = q.z - LinearDepth(uv);
        if (behind > 0.0 && behind < stepLength * 2.0) {
            float edge = smoothstep(0.0, 0.1, min(min(uv.x, 1.0 - uv.x), min(uv.y, 1.0 - uv.y)));
            return mix(color, Fetch(uv), weight * edge);
        }
        stepLength *= 1.25;
    }
    return color;
}
// Smears the pixel back along the way the camera's motion moved it on the screen since the last pass.
vec3 MotionBlur(vec3 color)
{
    vec3 p = ViewPosition(vUV);
    vec4 before = _Reprojection * vec4(p.xy, -p.z, 1.0);
    if (-before.z <= uClip.x) return color;
    vec2 velocity = (vUV - ViewToUV(vec3(before.xy, -before.z))) * _BlurAmount;
    float speed = length(velocity);
    if (speed < 0.5 * min(uTexel.x, uTexel.y)) return color;
    velocity *= min(speed, 0.05) / speed;  // a fast turn smears a twentieth of the screen at most
    vec3 sum = color;
    for (int i = 1; i < 6; ++i)
        sum += Fetch(vUV - velocity * (float(i) / 5.0));
    return sum / 6.0;
}
void main()
{
    vec2 centred = vUV - 0.5;
    vec3 color = _AntiAliasing > 0.5 ? Fxaa(vUV) : Fetch(vUV);
    if (_ScreenSpaceReflection > 0.5) color = ScreenSpaceReflection(color);
    if (_MotionBlur > 0.5) color = MotionBlur(color);
    if (_ChromaticAberration > 0.5) {
        vec2 shift = centred * 0.02 * _ChromaticIntensity;
        color = vec3(Fetch(vUV - shift).r, color.g, Fetch(vUV + shift).b);
    }
    if (_DepthOfField > 0.5) {
        float blur = clamp(abs(LinearDepth(vUV) - _FocusDistance) / max(_FocusDistance, 0.1) - 0.2, 0.0, 1.0);
        vec3 soft = (Fetch(vUV + uTexel * vec2(2.0, 2.0)) + Fetch(vUV + uTexel * vec2(-2.0, 2.0)) +
                     Fetch(vUV + uTexel * vec2(2.0, -2.0)) + Fetch(vUV + uTexel * vec2(-2.0, -2.0))) * 0.25;
        color = mix(color, soft, blur);
    }
    if (_Bloom > 0.5) {
        vec3 glow = vec3(0.0);
        for (int i = -2; i <= 2; ++i)
            for (int j = -2; j <= 2; ++j) {
                vec3 c = Fetch(vUV + uTexel * vec2(float(i), float(j)) * 3.0);
                glow += max(c - vec3(_BloomThreshold), vec3(0.0));
            }
        color += glow / 25.0 * _BloomIntensity;
    }
    if (_AmbientOcclusion > 0.5) {
        // Darkens where the neighbours stand nearer than this pixel: creases and contact.
        float depth = LinearDepth(vUV);
        float samples = clamp(_OcclusionSamples, 1.0, 16.0);
        float occlusion = 0.0;
        for (int i = 0; i < 16; ++i) {
            if (float(i) >= samples) break;
            float angle = float(i) * 6.2831853 / samples;
            vec2 offset = vec2(cos(angle), sin(angle)) * uTexel * 6.0;
            float difference = depth - LinearDepth(vUV + offset);
            occlusion += clamp(difference / max(depth * 0.05, 0.01), 0.0, 1.0) * step(difference, depth * 0.2);
        }
        color *= 1.0 - _OcclusionIntensity * 0.5 * occlusion / samples;
    }
    if (_Vignette > 0.5) color *= 1.0 - _VignetteIntensity * smoothstep(0.3, 0.8, length(centred));
    fragColor = vec4(color, 1.0);
}
)";

// Temporal anti-aliasing: this frame (shifted by its sub-pixel jitter) blended into the history, looked up where
// the camera's motion says the pixel was, and clamped to the colours around the pixel now, so that what moved or
// came into view does not smear.
const char* const TemporalResolveBody = R"(
uniform sampler2D uHistory;
uniform float uHistoryWeight;  // 0: no history yet
uniform mat4 _Reprojection;
void main()
{
    vec3 color = texture(uSource, vUV).rgb;
    vec3 lowest = color, highest = color;
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j) {
            vec3 c = texture(uSource, vUV + uTexel * vec2(float(i), float(j))).rgb;
            lowest = min(lowest, c);
            highest = max(highest, c);
        }
    vec3 p = ViewPosition(vUV);
    vec4 before = _Reprojection * vec4(p.xy, -p.z, 1.0);
    vec2 uv = before.xy / (max(-before.z, 0.0001) * uTanHalf) * 0.5 + 0.5;
    float weight = uHistoryWeight;
    if (-before.z <= uClip.x || uv.x < 0.0 || uv.y < 0.0 || uv.x > 1.0 || uv.y > 1.0) weight = 0.0;
    vec3 history = clamp(texture(uHistory, uv).rgb, lowest, highest);
    fragColor = vec4(mix(color, history, weight), 1.0);
}
)";

// Green, bright and grainy.
const char* const NightVisionBody = R"(
uniform vec4 _Tint;
uniform float _Gain;
uniform float _NoiseIntensity;
void main()
{
    vec3 color = texture(uSource, vUV).rgb;
    float light = clamp(Luma(color) * max(_Gain, 0.0), 0.0, 1.0);
    float noise = Random(vUV * 640.0 + vec2(uTime * 53.0, uTime * 17.0));
    light = mix(light, light * noise * 2.0, clamp(_NoiseIntensity, 0.0, 1.0));
    fragColor = vec4(_Tint.rgb * light, 1.0);
}
)";
}  // namespace

// Returns a complete fragment body as a new string, so the caller's view needs to live only for
// the call. Names match exactly, case included. A registered effect's source must define main and
// rely on the header for its inputs, just as the built-in bodies do. A name that is neither built
// in nor registered yields the plain copy, so an unknown effect passes the picture through instead
// of failing here.
std::string EffectFragment(std::string_view shaderName)
{
    // The copy body doubles as the mark for no match yet; the test further down depends on this
    // starting value.
    const char* body = BlitBody;
    // The picture is bent by looking up further out the greater the distance from the centre. At a
    // corner the squared radius is 0.5, so a distortion of 0.2 with no cubic part gives a factor
    // of 1.1 and a coordinate of 1.05 at scale 1; that is off the source and is painted black. The
    // scale is held at 0.01 or more to avoid dividing by zero. Scan line strength is quartered, so
    // it reaches its full effect at 4.
    if (shaderName == "Hidden/AnalogTV") body = AnalogTvBody;
    // Each channel is multiplied by the white point's brightness over that channel, so a pixel of
    // the white point's own colour comes out grey. For white (1, 0.8, 0.6) the brightness is about
    // 0.837, and all three channels end there. The floor of 0.001 prevents division by zero for a
    // channel that is zero.
    if (shaderName == "Hidden/WhiteBalance") body = WhiteBalanceBody;
    // The order of the parts matters: each new sample reads uSource, not the result of the part
    // before, and is then mixed into the running colour. Reflections need _ReflectionSteps above
    // 0, since it divides the step length: at distance 10 the first step is 0.5 with 16 steps and
    // 1.0 with 8, so fewer steps still reach as far out at first. Depth of field leaves a band
    // around the focus sharp: focus 10 and depth 15 give a blur of 0.5 - 0.2 = 0.3.
    if (shaderName == "Hidden/PostStack") body = PostStackBody;
    // The scene is reduced to one brightness before tinting, so its own hues are lost: brightness
    // 0.3 with a gain of 2 gives 0.6 times the tint. The grain is doubled when multiplied in, so a
    // random value of 0.5 changes nothing and the picture keeps roughly its average brightness.
    if (shaderName == "Hidden/NightVision") body = NightVisionBody;
    // The camera-space z is negated going into _Reprojection and again coming out, because that
    // matrix looks down -Z while the header's positions look forward. The weight drops to 0 where
    // the pixel was behind the near plane or off the screen, leaving this frame's colour alone.
    // Otherwise the history is first held within the 3 by 3 neighbourhood: a history of 0.9 among
    // colours from 0.2 to 0.4 becomes 0.4, and with weight 0.9 over a current 0.3 the result is
    // 0.39.
    if (shaderName == "Hidden/TemporalResolve") body = TemporalResolveBody;
    // Compares pointers, not text, which works because both sides come from the same constant. The
    // registry is asked only when no built-in name matched, so registering a source under a
    // built-in name does not replace that effect.
    if (body == BlitBody)
        if (const std::optional<std::string> registered = Shader::FindImageEffectSource(shaderName))
            return std::string(EffectHeader) + *registered;
    // Reached with a built-in body, or with the copy when the registry had nothing. The header is
    // turned into a string first because two character pointers cannot be added, and it must stand
    // before the body, as GLSL needs declarations ahead of their use.
    return std::string(EffectHeader) + body;
}

}  // namespace engine::glsl
