/*
 * Gives a camera's geometry and its link to the render system. GetPixelRect turns the normalised
 * rect into target pixels, and GetCameraView bundles it with the transform and lens fields into a
 * snapshot that does the matrix and world-to-screen work. Viewport conversions are layered on the
 * screen ones. Nothing is cached here, so a change to a field, the transform or the target size
 * counts from the next call.
 */
#include "engine/render/Camera.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

Camera* Camera::GetMain() { return RenderSystem::Get().FindMainCamera(); }

std::vector<Camera*> Camera::GetAllCameras() { return RenderSystem::Get().GetCameras(); }

Rect Camera::GetPixelRect() const
{
    const float targetWidth = targetTexture ? float(targetTexture->GetWidth()) : float(Screen::GetWidth());
    const float targetHeight = targetTexture ? float(targetTexture->GetHeight()) : float(Screen::GetHeight());
    // Edges are clamped, not the size: x 0.5 with width 1 on an 800-pixel target covers 0.5 to 1,
    // that is pixels 400 to 800. A rect wholly outside collapses to zero size.
    const float xMin = std::clamp(rect.XMin(), 0.0f, 1.0f), xMax = std::clamp(rect.XMax(), 0.0f, 1.0f);
    const float yMin = std::clamp(rect.YMin(), 0.0f, 1.0f), yMax = std::clamp(rect.YMax(), 0.0f, 1.0f);
    return Rect::MinMaxRect(xMin * targetWidth, yMin * targetHeight, xMax * targetWidth, yMax * targetHeight);
}

// Fractions are cut off, so 33.3 pixels count as 33.
int Camera::GetPixelWidth() const { return int(GetPixelRect().width); }

int Camera::GetPixelHeight() const { return int(GetPixelRect().height); }

float Camera::GetAspect() const
{
    const Rect pixels = GetPixelRect();
    // A rect without height would divide by zero, so it reports a square aspect.
    return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

CameraView Camera::GetCameraView() const
{
    CameraView view;
    const Transform* transform = GetTransform();
    view.position = transform->GetPosition();
    view.rotation = transform->GetRotation();
    view.orthographic = orthographic;
    view.fieldOfView = fieldOfView;
    view.orthographicSize = orthographicSize;
    view.nearClipPlane = nearClipPlane;
    view.farClipPlane = farClipPlane;
    view.pixelRect = GetPixelRect();
    view.depth = depth;
    return view;
}

Matrix4x4 Camera::GetWorldToCameraMatrix() const { return GetCameraView().GetWorldToCameraMatrix(); }

Matrix4x4 Camera::GetProjectionMatrix() const { return GetCameraView().GetProjectionMatrix(); }

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return GetCameraView().WorldToScreenPoint(world); }

Vector3 Camera::WorldToViewportPoint(Vector3 world) const { return ScreenToViewportPoint(WorldToScreenPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return GetCameraView().ScreenToWorldPoint(screen); }

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const
{
    return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const
{
    const Rect pixels = GetPixelRect();
    // With the rect starting at pixel 400 and 400 wide, x 600 gives 0.5. An empty rect gives 0,
    // and z passes through as the distance.
    const float x = pixels.width > 0.0f ? (screen.x - pixels.x) / pixels.width : 0.0f;
    const float y = pixels.height > 0.0f ? (screen.y - pixels.y) / pixels.height : 0.0f;
    return {x, y, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const
{
    const Rect pixels = GetPixelRect();
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const
{
    // Only x and y choose the ray; z is ignored.
    const ViewRay ray = GetCameraView().ScreenPointToRay({screen.x, screen.y});
    return Ray(ray.origin, ray.direction);
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const { return ScreenPointToRay(ViewportToScreenPoint(viewport)); }

void Camera::Render() { RenderSystem::Get().RenderCameraNow(*this); }

// Registration follows the enabled state; GetMain and GetAllCameras ask the same render system.
void Camera::OnEnable() { RenderSystem::Get().Register(*this); }

void Camera::OnDisable() { RenderSystem::Get().Unregister(*this); }

}  // namespace engine
