/*
 * Turns a pointer position into an ordered list of hit graphics for the canvas on the same object.
 * Raycast collects the canvas's graphics, keeps those whose rect and filters accept the point,
 * sorts them by depth and appends one result per survivor. The two priority getters rank overlay
 * canvases against each other and above the rest. The raycaster is registered with the UI system
 * only while it is enabled.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <climits>

namespace engine {

std::optional<CameraView> GraphicRaycaster::GetEventCamera() const
{
    const Canvas* canvas = GetComponent<Canvas>();
    return canvas ? canvas->GetCameraView() : std::nullopt;
}

int GraphicRaycaster::GetSortOrderPriority() const
{
    const Canvas* canvas = GetComponent<Canvas>();
    if (canvas && canvas->renderMode == RenderMode::ScreenSpaceOverlay) return canvas->sortingOrder;
    // The lowest int puts canvases drawn through a camera, and a missing canvas, below overlays of
    // any sorting order.
    return INT_MIN;
}

int GraphicRaycaster::GetRenderOrderPriority() const
{
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || canvas->renderMode != RenderMode::ScreenSpaceOverlay) return INT_MIN;
    const std::vector<Canvas*> order = UISystem::Get().GetDrawOrder();
    const auto at = std::find(order.begin(), order.end(), canvas->GetRootCanvas());
    // The rank is the index of the root canvas, so a nested canvas shares its root's rank; the
    // third root in the draw order gives 2.
    return at == order.end() ? INT_MIN : int(at - order.begin());
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results)
{
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->IsActiveAndEnabled()) return;
    const std::optional<CameraView> camera = GetEventCamera();
    // Points into the local optional, so it is valid only during this call; null stands for an
    // overlay.
    const CameraView* cameraPointer = camera ? &*camera : nullptr;
    const Vector2 position = eventData.position;
    if (camera && !camera->pixelRect.Contains(position)) return;

    CanvasBatcher::CollectGraphics(*canvas, true, graphics);
    hits.clear();
    for (Graphic* graphic : graphics) {
        if (!graphic->raycastTarget) continue;
        const RectTransform* rect = graphic->GetRectTransform();
        if (!rect || !RectTransformUtility::RectangleContainsScreenPoint(*rect, position, cameraPointer)) continue;
        if (!graphic->Raycast(position, cameraPointer)) continue;
        hits.push_back(graphic);
    }
    // Greater depth is drawn later and so lies in front; the stable sort keeps equal depths in
    // collected order.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const Graphic* a, const Graphic* b) { return a->GetDepth() > b->GetDepth(); });

    const ViewRay ray = RectTransformUtility::ScreenPointToRay(cameraPointer, position);
    const Vector3 viewForward = camera ? camera->GetForward() : Vector3::Forward();
    // The caller's list may already hold hits from elsewhere, so indices count from this call's
    // first result.
    const int firstIndex = int(results.size());
    for (Graphic* graphic : hits) {
        const Transform* transform = graphic->GetTransform();
        const Vector3 forward = transform->GetForward();
        // Edge-on graphics, with a dot product of zero, are dropped along with those turned away.
        if (ignoreReversedGraphics && Vector3::Dot(viewForward, forward) <= 0.0f) continue;
        float distance = 0.0f;
        Vector3 worldPosition{position.x, position.y, transform->GetPosition().z};
        if (camera) {
            const float along = Vector3::Dot(forward, ray.direction);
            // Intersects the ray with the graphic's plane: a plane 10 units ahead, met head-on,
            // gives 10 / 1 = 10. A ray parallel to the plane would divide by zero, so it gets
            // distance 0 and stays a hit.
            distance = along != 0.0f ? Vector3::Dot(forward, transform->GetPosition() - ray.origin) / along : 0.0f;
            // A negative distance means the plane lies behind the ray's origin.
            if (distance < 0.0f) continue;
            worldPosition = ray.GetPoint(distance);
        }
        RaycastResult result;
        result.gameObject = graphic->GetSceneObject();
        result.module = this;
        result.distance = distance;
        result.index = int(results.size()) - firstIndex;
        result.depth = graphic->GetDepth();
        result.sortingOrder = canvas->GetRootCanvas()->sortingOrder;
        result.worldPosition = worldPosition;
        result.worldNormal = -forward;
        result.screenPosition = position;
        result.camera = camera;
        results.push_back(std::move(result));
    }
}

void GraphicRaycaster::OnEnable() { UISystem::Get().RegisterRaycaster(*this); }

void GraphicRaycaster::OnDisable() { UISystem::Get().UnregisterRaycaster(*this); }

}  // namespace engine
