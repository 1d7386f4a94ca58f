#include "engine/render/ShadowFrustum.h"

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// The sphere around the camera's view from `nearPlane` to `farPlane`: its centre's distance along the view, and
// its radius.
void BoundingSphere(const CameraView& camera, float nearPlane, float farPlane, float& centreDistance, float& radius)
{
    const float aspect = camera.pixelRect.height > 0.0f ? camera.pixelRect.width / camera.pixelRect.height : 1.0f;
    if (camera.orthographic) {
        const float halfHeight = camera.orthographicSize;
        const float halfDepth = (farPlane - nearPlane) * 0.5f;
        centreDistance = (nearPlane + farPlane) * 0.5f;
        radius = std::sqrt(halfDepth * halfDepth + halfHeight * halfHeight * (1.0f + aspect * aspect));
        return;
    }
    // The slice's corners lie k * z off the axis at depth z; the centre is as far from the near corners as from
    // the far ones, unless that falls past the far plane (a wide view), where the far corners alone decide.
    const float tanHalf = std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float k2 = tanHalf * tanHalf * (1.0f + aspect * aspect);
    centreDistance = std::min((farPlane + nearPlane) * (1.0f + k2) * 0.5f, farPlane);
    const float alongNear = centreDistance - nearPlane, alongFar = farPlane - centreDistance;
    radius = std::sqrt(
        std::max(alongNear * alongNear + k2 * nearPlane * nearPlane, alongFar * alongFar + k2 * farPlane * farPlane));
}
}  // namespace

Matrix4x4 ShadowFrustum::Fit(const CameraView& camera, Vector3 lightDirection, float distance, int resolution)
{
    const float nearPlane = camera.nearClipPlane;
    const float farPlane = std::max(std::min(camera.farClipPlane, distance), nearPlane + 0.01f);
    float centreDistance = 0.0f, radius = 0.0f;
    BoundingSphere(camera, nearPlane, farPlane, centreDistance, radius);
    const Vector3 centre = camera.position + camera.GetForward() * centreDistance;

    const Vector3 forward = lightDirection.SqrMagnitude() > 0.0f ? lightDirection.Normalized() : Vector3::Down();
    const Vector3 up = std::abs(forward.y) < 0.99f ? Vector3::Up() : Vector3::Forward();
    // Light space looks down -Z, as camera space does; it has no translation, so snapping the box's edges to
    // whole texels moves every world point by whole texels.
    const Matrix4x4 worldToLight =
        Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * Matrix4x4::Rotate(Quaternion::LookRotation(forward, up)).Inverse();
    const Vector3 lightCentre = worldToLight.MultiplyPoint3x4(centre);
    // One texel of margin, which the snapping below may take.
    const float pixels = float(std::max(resolution, 4));
    radius *= pixels / (pixels - 2.0f);
    const float texel = 2.0f * radius / pixels;
    const float x = std::floor(lightCentre.x / texel) * texel;
    const float y = std::floor(lightCentre.y / texel) * texel;
    const float depth = -lightCentre.z;  // along the light
    return Matrix4x4::Ortho(x - radius, x + radius, y - radius, y + radius, depth - radius - CasterReach,
                            depth + radius) *
           worldToLight;
}

}  // namespace engine
