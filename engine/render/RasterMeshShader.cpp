/*
 * Computes the colour of one mesh fragment on the CPU. Shade is the entry: a glow material returns
 * early with a colour that depends only on the viewing angle, and the others go through NormalAt,
 * LightAt, Highlight, the rim and the emission in turn. LightAt and Highlight share
 * ForEachPointLight, so diffuse light and shine fade alike with distance.
 */
#include "engine/render/RasterMeshShader.h"

#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/TattooLayer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Each point light reaching `position`: its colour faded with the distance, and the unit direction towards it.
template <typename Visit>
void ForEachPointLight(const DrawItem& item, Vector3 position, Visit&& visit)
{
    for (int i = 0; i < item.pointLightCount; ++i) {
        const LightData& point = item.pointLights[i];
        const Vector3 toLight = point.position - position;
        const float distance = toLight.Magnitude();
        // Skips lights out of reach, and one exactly at the position, where the division for the
        // direction would be by zero.
        if (distance >= point.range || distance <= 0.0f) continue;
        // Squared below, so at half the range a quarter of the colour is left; it reaches 0 at the
        // range itself.
        const float fade = 1.0f - distance / point.range;
        visit(point.color * (fade * fade), toLight / distance);
    }
}

// x to the power of the shine's sharpness (32), by squaring.
float Sharpened(float x)
{
    // Five squarings give x to the 2, 4, 8, 16 and 32; the assertion below stops the build if the
    // sharpness changes without this loop.
    for (int i = 0; i < 5; ++i)
        x *= x;
    return x;
}
static_assert(ShineSharpness == 32.0f);
}  // namespace

RasterMeshShader::RasterMeshShader(const DrawItem& drawItem, const SceneLighting& sceneLighting, Vector3 camera)
    : item(drawItem), lighting(sceneLighting), cameraPosition(camera)
{}

Color RasterMeshShader::LightAt(const DrawItem& item, const SceneLighting& lighting, Vector3 position, Vector3 normal)
{
    Color light = lighting.ambient;
    if (item.directional) {
        // The direction is the way the light travels, hence the minus; surfaces turned away get 0,
        // not negative light.
        const float lambert = std::max(0.0f, Vector3::Dot(normal, -item.directional->direction));
        light = light + item.directional->color * lambert;
    }
    ForEachPointLight(item, position, [&](Color color, Vector3 toLight) {
        light = light + color * std::max(0.0f, Vector3::Dot(normal, toLight));
    });
    // Adding up lights also adds their alphas, so alpha is set back to 1.
    light.a = 1.0f;
    return light;
}

Vector3 RasterMeshShader::NormalAt(const RasterFragment& fragment) const
{
    const Vector3 n = fragment.normal.Normalized();
    // Without a bump map or usable texture directions the smooth normal serves as it is.
    if (!bumpMap || fragment.tangent.SqrMagnitude() <= 0.0f || fragment.bitangent.SqrMagnitude() <= 0.0f) return n;
    // The triangle's u and v directions made square to the surface here, as the GL shader's frame is.
    const Vector3 t = (fragment.tangent - n * Vector3::Dot(n, fragment.tangent)).Normalized();
    // Straightened from the fragment's own bitangent, not built from n and t, so mirrored texture
    // coordinates keep their side.
    Vector3 b = fragment.bitangent - n * Vector3::Dot(n, fragment.bitangent);
    b = (b - t * Vector3::Dot(t, b)).Normalized();
    const Color texel = SoftwareRasterizer::SampleTexture(
        bumpMap, {fragment.uv.x * bumpScale.x + bumpOffset.x, fragment.uv.y * bumpScale.y + bumpOffset.y});
    // Maps 0..1 to -1..1: a texel of (0.5, 0.5, 1) becomes (0, 0, 1) and leaves the normal
    // unchanged.
    const Vector3 m(texel.r * 2.0f - 1.0f, texel.g * 2.0f - 1.0f, texel.b * 2.0f - 1.0f);
    const Vector3 bumped = t * m.x + b * m.y + n * m.z;
    return bumped.SqrMagnitude() > 0.0f ? bumped.Normalized() : n;
}

Color RasterMeshShader::Highlight(Vector3 position, Vector3 normal, Vector3 toEye) const
{
    const auto peak = [&](Vector3 toLight) {
        // Peaks at 1 where the normal lies halfway between the eye and the light.
        return Sharpened(std::max(Vector3::Dot(normal, (toEye + toLight).Normalized()), 0.0f));
    };
    Color sum(0.0f, 0.0f, 0.0f, 0.0f);
    if (item.directional) sum = sum + item.directional->color * peak(-item.directional->direction);
    ForEachPointLight(item, position, [&](Color color, Vector3 toLight) { sum = sum + color * peak(toLight); });
    return sum * shine;
}

Color RasterMeshShader::Shade(const RasterFragment& fragment) const
{
    if (glow) {
        const Vector3 toEye = (cameraPosition - fragment.world).Normalized();
        // The absolute value makes both sides of a surface glow alike.
        const float facing = std::clamp(std::abs(Vector3::Dot(toEye, fragment.normal.Normalized())), 0.0f, 1.0f);
        // Seen head-on only the bias remains; at facing 0.5 the power adds about 0.03, and at the
        // edge 1.
        const Color added = glowColor * (glowBias + std::pow(1.0f - facing, 5.0f));
        return {added.r, added.g, added.b, 1.0f};
    }
    const Vector3 n = NormalAt(fragment);
    const Vector3 toEye = (cameraPosition - fragment.world).Normalized();
    Color rgb = fragment.color * LightAt(item, lighting, fragment.world, n);
    if (shine > 0.0f) rgb = rgb + Highlight(fragment.world, n, toEye);
    if (rim) {
        const float edge = 1.0f - std::clamp(Vector3::Dot(toEye, n), 0.0f, 1.0f);
        // The least exponent keeps the rim off surfaces seen head-on: 0 to the power 0 would be 1
        // and light them fully.
        rgb = rgb + rimColor * std::pow(edge, std::max(rimPower, 0.01f));
    }
    rgb = rgb + emission;
    // Light changes only the colour; the alpha stays the fragment's own.
    return {rgb.r, rgb.g, rgb.b, fragment.color.a};
}

}  // namespace engine
