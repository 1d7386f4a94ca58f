/*
 * Gives a screen layer a canvas to be drawn on, either the scene's own or one built on the layer.
 */
#include "game/hud/HudCanvas.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

namespace game::HudCanvas {

void PutBehindPanels(engine::SceneObject& layer)
{
    // A layer that already has a parent stays where it is, so a repeated call does not move it
    // again.
    if (layer.GetTransform()->GetParent()) return;
    if (engine::SceneObject* canvas = engine::SceneObject::Find("UICanvas")) {
        layer.GetTransform()->SetParent(canvas->GetTransform(), false);
        layer.GetTransform()->SetAsFirstSibling();
        if (auto* rect = dynamic_cast<engine::RectTransform*>(layer.GetTransform())) {
            // Anchors in opposite corners with no extra size or offset make the layer fill the
            // canvas.
            rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
            rect->SetSizeDelta({0.0f, 0.0f});
            rect->SetAnchoredPosition({0.0f, 0.0f});
        }
        return;
    }
    // The layer still has no parent on this path, so this test is what stops a repeated call from
    // adding the components twice.
    if (!layer.GetComponent<engine::Canvas>()) {
        layer.AddComponent<engine::Canvas>();
        auto* scaler = layer.AddComponent<engine::CanvasScaler>();
        scaler->referenceResolution = engine::Vector2{1920.0f, 1080.0f};
        scaler->matchWidthOrHeight = 1.0f;
        layer.AddComponent<engine::GraphicRaycaster>();
    }
}

}  // namespace game::HudCanvas
