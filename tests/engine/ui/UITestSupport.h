#pragma once
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <string>

namespace ui_test {

// A screen-space overlay canvas scaled for 1920x1080 on a screen of `screen` pixels, with a raycaster.
inline engine::SceneObject* MakeCanvas(engine::Vector2 screen = {1920, 1080}, float match = 0.0f)
{
    engine::UISystem::Get().SetScreenSize(screen);
    engine::SceneObject* root = engine::SceneObject::Create("Canvas");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>();
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->matchWidthOrHeight = match;
    scaler->Handle();
    root->AddComponent<engine::GraphicRaycaster>();
    return root;
}

// A UI object under `parent` with a RectTransform of the given size, anchored at the parent's centre.
inline engine::RectTransform* MakeRect(engine::SceneObject* parent, const std::string& name,
                                       engine::Vector2 size = {100, 100})
{
    engine::SceneObject* object = engine::SceneObject::Create(name);
    auto* rect = object->AddComponent<engine::RectTransform>();
    if (parent) rect->SetParent(parent->GetTransform(), false);
    rect->SetSizeDelta(size);
    return rect;
}

inline engine::RectTransform* RectOf(engine::SceneObject* object)
{
    return dynamic_cast<engine::RectTransform*>(object->GetTransform());
}

// The world-space bounds of a rect (screen pixels on an overlay canvas) as xMin, yMin, xMax, yMax.
inline engine::Rect WorldBounds(const engine::RectTransform& rect)
{
    const auto corners = rect.GetWorldCorners();
    return engine::Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
}

inline void ExpectRectNear(engine::Rect actual, engine::Rect expected, float tolerance = 0.01f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

}  // namespace ui_test
