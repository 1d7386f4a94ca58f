#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Layers.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/CameraView.h"

#include <memory>
#include <vector>

namespace engine {

class RenderTexture;

enum class DepthTextureMode
{
    None = 0,
    Depth = 1,
    DepthNormals = 2
};

/// A view of the scene. Cameras draw each frame in ascending depth, then the UI on top. Screen points are pixels
/// from the bottom-left corner of the camera's target (the screen, or its render texture) with z the distance in
/// front of the camera in world units; viewport points are the same in 0..1 across the camera's rect.
class Camera : public Behaviour, public CameraViewSource
{
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    int cullingMask = LayerMask::Everything;
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};  // normalised viewport on the target
    bool orthographic = false;
    float orthographicSize = 5.0f;
    std::shared_ptr<RenderTexture> targetTexture;
    DepthTextureMode depthTextureMode = DepthTextureMode::None;
    bool allowHDR = false;
    bool allowMSAA = false;

    /// The first enabled camera tagged "MainCamera"; none when there is none.
    static Camera* GetMain();
    /// Enabled cameras on active objects, in the order they were enabled.
    static std::vector<Camera*> GetAllCameras();

    // Geometry of the view.
    /// The camera's rect on its target, in pixels.
    Rect GetPixelRect() const;
    int GetPixelWidth() const;
    int GetPixelHeight() const;
    float GetAspect() const;
    Matrix4x4 GetWorldToCameraMatrix() const;
    Matrix4x4 GetCameraToWorldMatrix() const { return GetWorldToCameraMatrix().Inverse(); }
    Matrix4x4 GetProjectionMatrix() const;

    // Conversions.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    /// From the near plane under the point, away from the camera.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

    /// Draws this camera now, outside the frame's own pass (into its target texture, typically).
    void Render();

    CameraView GetCameraView() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
