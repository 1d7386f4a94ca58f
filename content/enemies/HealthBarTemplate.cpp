/*
 * Builds the world-space health bar template: a canvas on the root, then the frame, fill, name,
 * flag, MVP mark and emoticon as named children, and last the HealthBillboardManager. Later
 * siblings draw over earlier ones, so the order of the calls is also the order of the layers.
 */
#include "content/ContentParts.h"
#include "content/ui/Layout.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/enemies/HealthBillboardManager.h"

namespace content {
namespace {

using engine::SceneObject;
using engine::Vector2;

constexpr float BarWidth = 100.0f;
constexpr float BarHeight = 10.0f;

// The cast is unchecked: the object's transform must already be a RectTransform, as it is for
// children made by AddRectChild.
engine::RectTransform* RectOf(SceneObject& object)
{
    return static_cast<engine::RectTransform*>(object.GetTransform());
}

SceneObject* AddImage(SceneObject& parent, const char* name, Vector2 size, Vector2 at, engine::Color colour)
{
    SceneObject* child = AddRectChild(parent, name, size);
    RectOf(*child)->SetAnchoredPosition(at);
    auto* image = child->AddComponent<engine::Image>();
    image->color = colour;
    image->raycastTarget = false;
    return child;
}

void BuildHealthBar(SceneObject& root)
{
    root.AddComponent<engine::RectTransform>()->SetSizeDelta({BarWidth, 40.0f});
    // Brings canvas units down to world units: the 100 wide bar becomes 1 unit wide.
    root.GetTransform()->SetLocalScale(engine::Vector3::One() * 0.01f);
    root.AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::WorldSpace;
    // Each layer is 2 units larger than the one above it, 104, 102 and 100 wide, which leaves a
    // rim of 1 unit on every side.
    AddImage(root, "Image", {BarWidth + 4.0f, BarHeight + 4.0f}, {}, {0.0f, 0.0f, 0.0f, 0.6f});
    AddImage(root, "HUD", {BarWidth + 2.0f, BarHeight + 2.0f}, {}, engine::Color::White());
    // The fill shrinks towards its left end.
    SceneObject* bar = AddImage(root, "Bar", {BarWidth, BarHeight}, {-BarWidth / 2.0f, 0.0f}, engine::Color::White());
    // Pivoted at its left end and placed at -50, the bar spans -50 to 50 when full and -50 to 0 at
    // half scale.
    RectOf(*bar)->SetPivot({0.0f, 0.5f});
    SceneObject* name = AddRectChild(root, "Name", {160.0f, 24.0f});
    RectOf(*name)->SetAnchoredPosition({10.0f, 18.0f});
    auto* text = name->AddComponent<engine::Text>();
    text->fontSize = 16;
    text->alignment = engine::Text::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    AddImage(root, "Country", {24.0f, 16.0f}, {-62.0f, 18.0f}, engine::Color::White());
    AddImage(root, "MVP", {22.0f, 22.0f}, {62.0f, 18.0f}, {1.0f, 0.8f, 0.1f, 1.0f});
    SceneObject* emoticon = AddRectChild(root, "Emoticon", {40.0f, 40.0f});
    RectOf(*emoticon)->SetAnchoredPosition({0.0f, 52.0f});
    AddImage(*emoticon, "Img", {40.0f, 40.0f}, {}, engine::Color::White());
    root.AddComponent<game::HealthBillboardManager>();
}

}  // namespace

// The health bar above every AI body.
void RegisterHealthBar() { engine::TemplateRegistry::Register("Prefabs/UI/HealthBar", BuildHealthBar); }

}  // namespace content
