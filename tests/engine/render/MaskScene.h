#pragma once
#include "engine/core/SceneObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace render_test {

// On a 96 x 54 screen, two masks of 20 x 20 side by side and half overlapping, each hiding its own graphic and
// cutting a large child image: red in the left mask (centred at x 43), green in the right one (at x 53, drawn
// later). Expected: red at (36, 27), green at (48, 27) and (58, 27), untouched at (75, 27).
inline void BuildOverlappingMasks()
{
    engine::Screen::SetResolution(96, 54, false);
    engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    const auto add = [](engine::Transform* parent, engine::Vector2 position, engine::Vector2 size) {
        engine::SceneObject* object = engine::SceneObject::Create("UI");
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->SetParent(parent, false);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        return object;
    };
    const auto mask = [&](float x, engine::Color color) {
        engine::SceneObject* panel = add(canvas->GetTransform(), {x, 0}, {20, 20});
        panel->AddComponent<engine::Image>();
        panel->AddComponent<engine::Mask>()->showMaskGraphic = false;
        add(panel->GetTransform(), {0, 0}, {60, 60})->AddComponent<engine::Image>()->color = color;
    };
    mask(-5.0f, engine::Color::Red());
    mask(5.0f, engine::Color::Green());
}

}  // namespace render_test
