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
    if (!(value > 0.0f)) return;
    if (value == scaleFactor) return;
    scaleFactor = value;
    UpdateRootRect();
}

bool Canvas::IsRootCanvas() const
{
    for (Transform* at = GetTransform()->GetParent(); at; at = at->GetParent())
        if (UIComponents::FirstEnabled(UIComponentsOf(*at->GetSceneObject()).canvases)) return false;
    return true;
}

Canvas* Canvas::GetRootCanvas()
{
    Canvas* root = this;
    for (Transform* at = GetTransform()->GetParent(); at; at = at->GetParent())
        if (Canvas* canvas = UIComponents::FirstEnabled(UIComponentsOf(*at->GetSceneObject()).canvases)) root = canvas;
    return root;
}

std::optional<CameraView> Canvas::GetCameraView() const
{
    const Canvas* root = const_cast<Canvas*>(this)->GetRootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) return std::nullopt;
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
    rect->SetAnchors(Vector2::Zero(), Vector2::Zero());
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(pixels / scaleFactor);
    if (renderMode == RenderMode::ScreenSpaceCamera && camera) {
        // The canvas fills the view at planeDistance: one canvas unit spans scaleFactor pixels there.
        const float distance = Mathf::Clamp(planeDistance, camera->nearClipPlane, camera->farClipPlane);
        const float worldHeight = camera->orthographic
                                      ? camera->orthographicSize * 2.0f
                                      : 2.0f * distance * std::tan(camera->fieldOfView * Mathf::Deg2Rad * 0.5f);
        const float unit = pixels.y > 0.0f ? worldHeight / pixels.y * scaleFactor : 1.0f;
        rect->SetLocalScale({unit, unit, unit});
        rect->SetRotation(camera->rotation);
        rect->SetPosition(camera->position + camera->GetForward() * distance);
        return;
    }
    rect->SetLocalScale({scaleFactor, scaleFactor, scaleFactor});
    rect->SetRotation(Quaternion::Identity());
    rect->SetPosition({pixels.x * 0.5f, pixels.y * 0.5f, 0.0f});
}

void Canvas::OnEnable()
{
    UISystem::Get().RegisterCanvas(*this);
    UpdateRootRect();
}

void Canvas::OnDisable() { UISystem::Get().UnregisterCanvas(*this); }

void Canvas::OnTransformParentChanged() { UpdateRootRect(); }

Canvas* FindCanvasOf(const SceneObject& object)
{
    for (const Transform* at = object.GetTransform(); at; at = at->GetParent())
        if (Canvas* canvas = UIComponents::FirstEnabled(UIComponentsOf(*at->GetSceneObject()).canvases)) return canvas;
    return nullptr;
}

}  // namespace engine
