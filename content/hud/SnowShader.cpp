/*
 * Registers a full-screen image effect under the name that ScreenSpaceSnow declares. Each pixel's
 * normal and position are rebuilt in camera space and taken to world space, where the snow is
 * mixed in; pixels at the far plane skip that step but still get the flakes, which are laid on
 * last.
 */
#include "content/hud/SettingsContent.h"
#include "engine/render/Shader.h"
#include "game/hud/ScreenSpaceSnow.h"

namespace content {

// Snow on every surface facing up: the world normal decides how much, a world-space texture gives its grain,
// and a few flakes drift across the screen.
void RegisterSnowShader()
{
    // With thresholds 0.2 and 0.7, a normal.y of 0.45 gives half snow; the floor of 0.001 on the
    // span avoids dividing by zero when both are equal. A flake's centre stays 0.1 from its cell's
    // edge and its radius is 0.09, so it is never cut off.
    engine::Shader::RegisterImageEffect(game::ScreenSpaceSnow::ShaderName, R"(
uniform mat4 _CamToWorld;
uniform vec4 _SnowColor;
uniform float _BottomThreshold;
uniform float _TopThreshold;
uniform sampler2D _SnowTex;
uniform float _SnowTexScale;
float Flakes(vec2 uv)
{
    vec2 cell = uv * vec2(48.0, 27.0) + vec2(sin(uTime * 0.7 + uv.y * 9.0) * 0.4, uTime * 1.5);
    vec2 id = floor(cell);
    vec2 centre = vec2(Random(id), Random(id + 17.0)) * 0.8 + 0.1;
    float present = step(0.72, Random(id + 5.0));
    return present * (1.0 - smoothstep(0.04, 0.09, length(fract(cell) - centre)));
}
void main()
{
    vec3 color = texture(uSource, vUV).rgb;
    float depth = LinearDepth(vUV);
    if (depth < uClip.y * 0.999) {
        // The helpers' camera space looks along +z; the camera-to-world matrix expects -z.
        vec3 viewNormal = ViewNormal(vUV);
        vec3 viewPosition = ViewPosition(vUV);
        vec3 normal = normalize((_CamToWorld * vec4(viewNormal.xy, -viewNormal.z, 0.0)).xyz);
        vec3 world = (_CamToWorld * vec4(viewPosition.xy, -viewPosition.z, 1.0)).xyz;
        float span = max(_TopThreshold - _BottomThreshold, 0.001);
        float amount = clamp((normal.y - _BottomThreshold) / span, 0.0, 1.0);
        vec3 snow = min(texture(_SnowTex, world.xz * _SnowTexScale).rgb * _SnowColor.rgb, vec3(1.0));
        color = mix(color, snow, amount);
    }
    color = mix(color, vec3(1.0), Flakes(vUV) * 0.85);
    fragColor = vec4(color, 1.0);
}
)");
}

}  // namespace content
