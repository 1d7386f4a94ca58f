#include "content/hud/HudContent.h"
#include "content/hud/HudParts.h"
#include "content/ui/Layout.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/UIReadyPanel.h"

namespace content {

namespace {

using engine::SceneObject;

constexpr const char* StartEffectPath = "Prefabs/UI/Effect/StartGame";

// The start effect is turned to face down its Z axis and scaled by the screen, as a particle burst would be; its
// picture sits in a child turned back, so that it faces the player at the canvas's own size.
void BuildStartEffect(SceneObject& root)
{
    root.AddComponent<engine::RectTransform>();
    SceneObject* face = AddRectChild(root, "Face", {900.0f, 300.0f});
    face->GetTransform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    face->GetTransform()->SetLocalScale(engine::Vector3::One() * 0.01f);
    AddImage(*face, "Ring", {300.0f, 300.0f}, HudParts::Gold, AtlasSprite("OtherAtlas", "HudRing"));
    Localise(AddLabel(*face, "Text", {900.0f, 160.0f}, "FIGHT!", 140, HudParts::Gold), "1229");
}

void BuildReadyPanel(SceneObject& root)
{
    FillParent(root);
    auto* panel = root.AddComponent<game::UIReadyPanel>();
    panel->canvasGroup = root.AddComponent<engine::CanvasGroup>();
    panel->canvasGroup->blocksRaycasts = false;  // the countdown only shows; input is held by the controller
    SceneObject* display = AddRectChild(root, "Countdown", {360.0f, 360.0f});
    RectOf(*display)->SetAnchoredPosition({0.0f, 60.0f});
    AddImage(*display, "Disc", {300.0f, 300.0f}, {0.08f, 0.1f, 0.13f, 0.7f}, AtlasSprite("OtherAtlas", "HudThumb"));
    engine::Image* ring =
        AddImage(*display, "TimerBG", {340.0f, 340.0f}, HudParts::Gold, AtlasSprite("OtherAtlas", "HudRing"));
    panel->_timerBG = ring->GetTransform();
    panel->_timerText = HudParts::Label(*display, "TimerText", {300.0f, 200.0f}, {0.0f, 0.0f}, "1", 160);
    Localise(HudParts::Label(*display, "Ready", {600.0f, 80.0f}, {0.0f, -230.0f}, "GET READY", 64, HudParts::Gold),
             "1228");
    panel->_startEffect = engine::Resources::Load<engine::Template>(StartEffectPath);
}

}  // namespace

void RegisterReadyPanel()
{
    engine::TemplateRegistry::Register(StartEffectPath, BuildStartEffect);
    engine::TemplateRegistry::Register("Prefabs/UI/Panel/UIReadyPanel", BuildReadyPanel);
}

}  // namespace content
