#pragma once
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <cmath>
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

// Area covered by a graphic mesh's triangles.
inline float MeshArea(const engine::GraphicMesh& mesh)
{
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const auto& a = mesh.vertices[mesh.indices[i]].position;
        const auto& b = mesh.vertices[mesh.indices[i + 1]].position;
        const auto& c = mesh.vertices[mesh.indices[i + 2]].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

inline void ExpectRectNear(engine::Rect actual, engine::Rect expected, float tolerance = 0.01f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

}  // namespace ui_test

#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerSource.h"
#include "tests/support/EngineFixture.h"

#include <memory>

namespace ui_test {

// A 1920x1080 canvas with an event system fed by a scripted pointer. Positions are canvas units from the centre.
class PointerFixture : public testing_support::EngineFixture
{
protected:
    PointerFixture()
    {
        engine::UISystem::Get().SetPointerSource(pointer);
        engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }

    engine::Image* MakeImage(engine::SceneObject* parent, const std::string& name, engine::Vector2 center,
                             engine::Vector2 size)
    {
        engine::RectTransform* rect = MakeRect(parent, name, size);
        rect->SetAnchoredPosition(center);
        return rect->GetSceneObject()->AddComponent<engine::Image>();
    }

    static engine::Vector2 Screen(engine::Vector2 canvasPoint) { return canvasPoint + engine::Vector2(960, 540); }
    void Press(engine::Vector2 at)
    {
        pointer->Press(Screen(at));
        RunFrames(1);
    }
    void MoveTo(engine::Vector2 at)
    {
        pointer->MoveTo(Screen(at));
        RunFrames(1);
    }
    void Release()
    {
        pointer->Release();
        RunFrames(1);
    }
    void Tap(engine::Vector2 at)
    {
        pointer->Tap(Screen(at));
        RunFrames(1);
    }

    std::shared_ptr<engine::ScriptedPointerSource> pointer = std::make_shared<engine::ScriptedPointerSource>();
    engine::SceneObject* canvas = MakeCanvas();
};

}  // namespace ui_test
