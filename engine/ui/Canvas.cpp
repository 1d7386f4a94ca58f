/*
 * Fits a root canvas to the screen or to its camera's view, and finds canvases by walking up the
 * parents. UpdateRootRect does the fitting from the render mode, the camera view, the pixel size
 * and scaleFactor; enabling, reparenting and a new scale factor each call it. World-space and
 * nested canvases keep the transform they have. A canvas is registered with UISystem only while
 * enabled.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UISystem.h"

#include <cmath>

namespace engine {

void Canvas::SetScaleFactor(float value)
{
    // Written this way round to reject NaN as well as zero and negatives, because UpdateRootRect
    // divides by the factor.
    if (!(value > 0.0f)) return;
    if (value == scaleFactor) return;
    scaleFactor = value;
    UpdateRootRect();
}

bool Canvas::IsRootCanvas() const
{
    for (Transform* at = GetTransform()->GetParent(); at; at = at->GetParent())
        if (UIComponents::FirstEnabled(UIComponentsOf(*at->GetSceneObject()).Canvases())) return false;
    return true;
}

Canvas* Canvas::GetRootCanvas()
{
    // The walk goes on to the top and keeps overwriting, so the outermost enabled canvas wins;
    // with none above, it is this one.
    Canvas* root = this;
    for (Transform* at = GetTransform()->GetParent(); at; at = at->GetParent())
        if (Canvas* canvas = UIComponents::FirstEnabled(UIComponentsOf(*at->GetSceneObject()).Canvases()))
            root = canvas;
    return root;
}

std::optional<CameraView> Canvas::GetCameraView() const
{
    // A nested canvas uses the root's render mode and camera, not its own.
    const Canvas* root = const_cast<Canvas*>(this)->GetRootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) return std::nullopt;
    // An unset camera, or a component that is no CameraViewSource, casts to null and gives no
    // view.
    if (const auto* source = dynamic_cast<const CameraViewSource*>(root->worldCamera.Get()))
        return source->GetCameraView();
    return std::nullopt;
}

Vector2 Canvas::GetPixelSize() const
{
    if (renderMode == RenderMode::ScreenSpaceCamera)
        if (const auto camera = GetCameraView()) return camera->pixelRect.Size();
    return UISystem::Get().GetScreenSize();
}

void Canvas::UpdateRootRect()
{
    if (!IsActiveAndEnabled() || renderMode == RenderMode::WorldSpace || !IsRootCanvas()) return;
    RectTransform* rect = GetRectTransform();
    if (!rect) return;
    const std::optional<CameraView> camera = GetCameraView();
    const Vector2 pixels = GetPixelSize();
    // Without a camera view one world unit is one pixel, with the canvas centred on the screen.
    Vector3 position{pixels.x * 0.5f, pixels.y * 0.5f, 0.0f};
    Quaternion rotation = Quaternion::Identity();
    float unit = scaleFactor;
    if (renderMode == RenderMode::ScreenSpaceCamera && camera) {
        // The canvas fills the view at planeDistance: one canvas unit spans scaleFactor pixels there.
        const float distance = Mathf::Clamp(planeDistance, camera->nearClipPlane, camera->farClipPlane);
        const float worldHeight = camera->orthographic
                                      ? camera->orthographicSize * 2.0f
                                      : 2.0f * distance * std::tan(camera->fieldOfView * Mathf::Deg2Rad * 0.5f);
        // At 60 degrees and distance 100, worldHeight is about 115.5; over 1080 pixels with
        // scaleFactor 2, unit is about 0.214. The height set below is 1080 / 2 = 540 units, and
        // 540 * 0.214 fills the 115.5 again.
        unit = pixels.y > 0.0f ? worldHeight / pixels.y * scaleFactor : 1.0f;
        rotation = camera->rotation;
        position = camera->position + camera->GetForward() * distance;
    }
    // Runs every frame: only real changes may touch the transform, or the whole tree's poses would be recomputed.
    const Vector2 size = pixels / scaleFactor;
    if (rect->GetAnchorMin() != Vector2::Zero() || rect->GetAnchorMax() != Vector2::Zero())
        rect->SetAnchors(Vector2::Zero(), Vector2::Zero());
    // The position computed above is the view's centre, so the pivot has to be the centre too.
    if (rect->GetPivot() != Vector2(0.5f, 0.5f)) rect->SetPivot({0.5f, 0.5f});
    const Vector2 sizeDelta = rect->GetSizeDelta();
    if (sizeDelta.x != size.x || sizeDelta.y != size.y) rect->SetSizeDelta(size);
    const Vector3 scale = rect->GetLocalScale();
    if (scale.x != unit || scale.y != unit || scale.z != unit) rect->SetLocalScale({unit, unit, unit});
    const Quaternion currentRotation = rect->GetRotation();
    if (currentRotation.x != rotation.x || currentRotation.y != rotation.y || currentRotation.z != rotation.z ||
        currentRotation.w != rotation.w)
        rect->SetRotation(rotation);
    // Read last, so that a shift caused by the setters above is corrected in the same call.
    const Vector3 currentPosition = rect->GetPosition();
    if (currentPosition.x != position.x || currentPosition.y != position.y || currentPosition.z != position.z)
        rect->SetPosition(position);
}

void Canvas::OnEnable()
{
    UISystem::Get().RegisterCanvas(*this);
    UpdateRootRect();
}

void Canvas::OnDisable() { UISystem::Get().UnregisterCanvas(*this); }

// A new parent can turn a nested canvas into a root, which then needs fitting; one that becomes
// nested is left as it was.
void Canvas::OnTransformParentChanged() { UpdateRootRect(); }

// Takes the nearest enabled canvas, starting at the object itself, where GetRootCanvas takes the
// outermost.
Canvas* FindCanvasOf(const SceneObject& object)
{
    for (const Transform* at = object.GetTransform(); at; at = at->GetParent())
        if (Canvas* canvas = UIComponents::FirstEnabled(UIComponentsOf(*at->GetSceneObject()).Canvases()))
            return canvas;
    return nullptr;
}

}  // namespace engine
