#pragma once
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <optional>

namespace engine {

/// A ray in world space; direction has unit length.
struct ViewRay
{
    Vector3 origin;
    Vector3 direction;

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// What the UI needs to know of a camera: where it is, how it projects and which part of the screen it fills.
/// Screen points are in pixels from the bottom-left corner of the screen; z of a screen point is the distance in
/// front of the camera in world units. The renderer's camera hands one out through CameraViewSource.
struct CameraView
{
    Vector3 position;
    Quaternion rotation = Quaternion::Identity();
    bool orthographic = false;
    float fieldOfView = 60.0f;      // vertical, degrees
    float orthographicSize = 5.0f;  // half the view's height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Rect pixelRect{0, 0, 1920, 1080};
    float depth = 0.0f;  // draw order among cameras

    Vector3 GetForward() const { return rotation * Vector3::Forward(); }
    /// World to camera space; camera space looks down -Z as GL's does.
    Matrix4x4 GetWorldToCameraMatrix() const;
    Matrix4x4 GetProjectionMatrix() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// The world point `screen.z` units in front of the camera under the screen point.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    ViewRay ScreenPointToRay(Vector2 screen) const;
};

/// Implemented by the renderer's camera component, so canvases and the event system can use it as their camera
/// without depending on the renderer. Canvases hold the component as a Ref and cast it to this.
class CameraViewSource
{
public:
    virtual ~CameraViewSource() = default;
    virtual CameraView GetCameraView() const = 0;
};

/// The distance along the ray to where it meets the plane through `point` with `normal`; none when parallel or
/// behind the origin.
std::optional<float> IntersectPlane(const ViewRay& ray, Vector3 normal, Vector3 point);

}  // namespace engine
