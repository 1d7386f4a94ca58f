/*
 * Converts between world points and screen pixels for one camera. WorldToScreenPoint goes through
 * the view and projection matrices, while ScreenToWorldPoint works the same geometry backwards
 * without inverting a matrix, so a change to one must be matched in the other. ScreenPointToRay
 * builds on the latter, and IntersectPlane tells how far along such a ray a plane lies.
 */
#include "engine/ui/CameraView.h"

#include "engine/core/Mathf.h"
#include "engine/core/Vector4.h"

#include <cmath>

namespace engine {

Matrix4x4 CameraView::GetWorldToCameraMatrix() const
{
    // The inverse gives camera space with +Z ahead; the scale, applied last, flips it, so a point
    // 5 units ahead gets z = -5.
    return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * Matrix4x4::TRS(position, rotation, Vector3::One()).Inverse();
}

Matrix4x4 CameraView::GetProjectionMatrix() const
{
    const float aspect = pixelRect.height > 0.0f ? pixelRect.width / pixelRect.height : 1.0f;
    if (orthographic)
        return Matrix4x4::Ortho(-orthographicSize * aspect, orthographicSize * aspect, -orthographicSize,
                                orthographicSize, nearClipPlane, farClipPlane);
    return Matrix4x4::Perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

Vector3 CameraView::WorldToScreenPoint(Vector3 world) const
{
    const Vector3 cameraSpace = GetWorldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector4 clip = GetProjectionMatrix() * Vector4(cameraSpace, 1.0f);
    // In perspective, w is zero for a point level with the camera, where the divisions below have
    // no usable result.
    if (clip.w == 0.0f) return {pixelRect.x, pixelRect.y, 0.0f};
    const float ndcX = clip.x / clip.w;
    const float ndcY = clip.y / clip.w;
    // Maps -1..1 onto the rect: ndcX = 0 on the default rect gives x = 960. The returned z is
    // negative behind the camera.
    return {pixelRect.x + (ndcX + 1.0f) * 0.5f * pixelRect.width, pixelRect.y + (ndcY + 1.0f) * 0.5f * pixelRect.height,
            -cameraSpace.z};
}

Vector3 CameraView::ScreenToWorldPoint(Vector3 screen) const
{
    const float ndcX = pixelRect.width > 0.0f ? (screen.x - pixelRect.x) / pixelRect.width * 2.0f - 1.0f : 0.0f;
    const float ndcY = pixelRect.height > 0.0f ? (screen.y - pixelRect.y) / pixelRect.height * 2.0f - 1.0f : 0.0f;
    const float aspect = pixelRect.height > 0.0f ? pixelRect.width / pixelRect.height : 1.0f;
    Vector3 local;
    if (orthographic) {
        local = {ndcX * orthographicSize * aspect, ndcY * orthographicSize, screen.z};
    } else {
        // Half the view's height at that depth: 60 degrees and z = 10 give tan(30 degrees) * 10,
        // about 5.77.
        const float halfHeight = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f) * screen.z;
        local = {ndcX * halfHeight * aspect, ndcY * halfHeight, screen.z};
    }
    return position + rotation * local;
}

ViewRay CameraView::ScreenPointToRay(Vector2 screen) const
{
    const Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    if (orthographic) return {nearPoint, GetForward()};
    return {nearPoint, (nearPoint - position).Normalized()};
}

std::optional<float> IntersectPlane(const ViewRay& ray, Vector3 normal, Vector3 point)
{
    const float denominator = Vector3::Dot(ray.direction, normal);
    if (Mathf::Abs(denominator) < 1e-6f) return std::nullopt;
    // From y = 10 straight down to the plane y = 0 with its normal up: -10 / -1 = 10. Flipping the
    // normal changes both signs, so the distance stays.
    const float distance = Vector3::Dot(point - ray.origin, normal) / denominator;
    if (distance < 0.0f) return std::nullopt;
    return distance;
}

}  // namespace engine
