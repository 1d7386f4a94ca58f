#include "content/battle/BattleGround.h"
#include "content/hud/HudContent.h"
#include "content/hud/HudParts.h"
#include "content/ui/Layout.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchLookArea.h"
#include "engine/input/TouchStick.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/combat/SkillManager.h"
#include "game/hud/ShootChangeCtrl.h"
#include "game/hud/TouchController.h"
#include "game/hud/feed/Mocking.h"

#include <string>

namespace content {

namespace {

using engine::SceneObject;
using engine::Vector2;

constexpr Vector2 BottomRight{1.0f, 0.0f};
constexpr engine::Color Face{1.0f, 1.0f, 1.0f, 0.9f};

// A round on-screen button with an icon; it holds the named button (and key) while pressed.
SceneObject* RoundButton(SceneObject& parent, const std::string& name, float size, const char* icon,
                         const std::string& buttonName, engine::KeyCode key = engine::KeyCode::None)
{
    engine::Image* round = AddImage(parent, name, {size, size}, Face, AtlasSprite("OtherAtlas", "HudRound"));
    round->raycastTarget = true;
    AddImage(*round->GetSceneObject(), "Icon", {size * 0.55f, size * 0.55f}, engine::Color::White(),
             AtlasSprite("OtherAtlas", icon));
    auto* button = round->GetSceneObject()->AddComponent<engine::TouchButton>();
    button->buttonName = buttonName;
    button->key = key;
    return round->GetSceneObject();
}

void LookArea(SceneObject& root)
{
    engine::Image* area = AddImage(root, "LookArea", {0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f});
    area->raycastTarget = true;
    RectOf(*area->GetSceneObject())->SetAnchors({0.4f, 0.0f}, {1.0f, 1.0f});
    area->GetSceneObject()->AddComponent<engine::TouchLookArea>();
}

void MoveStick(SceneObject& root)
{
    engine::Image* pad =
        AddImage(root, "MoveStick", {320.0f, 320.0f}, {1.0f, 1.0f, 1.0f, 0.6f}, AtlasSprite("OtherAtlas", "HudRound"));
    pad->raycastTarget = true;
    Place(pad->GetSceneObject(), {0.0f, 0.0f}, {70.0f, 60.0f});
    engine::Image* thumb = AddImage(*pad->GetSceneObject(), "Thumb", {130.0f, 130.0f}, {1.0f, 1.0f, 1.0f, 0.85f},
                                    AtlasSprite("OtherAtlas", "HudThumb"));
    auto* stick = pad->GetSceneObject()->AddComponent<engine::TouchStick>();
    stick->radius = 130.0f;
    stick->thumb = engine::Ref<engine::RectTransform>(RectOf(*thumb->GetSceneObject()));
}

// The right thumb's buttons round the fire button, by their centres left of and above the bottom-right corner: aim
// and the gun switch below and left of it, reload, knife and jump in an arc above it (the skills continue the arc),
// all clear of the screen's middle and of the health bar even on a 4:3 screen.
struct CornerButton
{
    const char* name;
    float size;
    const char* icon;
    const char* buttonName;
    Vector2 centre;
};

constexpr CornerButton RightThumb[] = {
    {"Fire", 220.0f, "HudFire", "Fire1", {200.0f, 230.0f}},
    {"Aim", 150.0f, "HudAim", "Fire2", {430.0f, 175.0f}},
    {"Reload", 120.0f, "HudReload", "Reload", {400.0f, 345.0f}},
    {"Knife", 110.0f, "HudKnife", "Knife", {330.0f, 490.0f}},
    {"Jump", 130.0f, "HudJump", "Jump", {150.0f, 470.0f}},
    {"SwitchGun", 110.0f, "HudSwitch", "SwitchGun", {600.0f, 240.0f}},
};

void ActionButtons(SceneObject& root)
{
    for (const CornerButton& b : RightThumb) {
        const Vector2 corner{-(b.centre.x - b.size * 0.5f), b.centre.y - b.size * 0.5f};
        Place(RoundButton(root, b.name, b.size, b.icon, b.buttonName), BottomRight, corner);
    }
    Place(RoundButton(root, "Pause", 96.0f, "HudPause", "Pause"), {1.0f, 1.0f}, {-24.0f, -24.0f});
}

// The skill bar lays its own buttons out over the whole layer.
void SkillSlots(SceneObject& root, game::TouchController& holder)
{
    SceneObject* bar = engine::Instantiate("Prefabs/UI/SkillBar", root.GetTransform());
    if (!bar) return;
    holder.skillBar = bar->GetComponent<game::SkillManager>();
    if (holder.skillBar) holder.skillContent = holder.skillBar->skillContent;
}

void AmmoText(SceneObject& root, game::TouchController& holder)
{
    engine::Text* ammo = AddLabel(root, "BulletText", {260.0f, 60.0f}, "30/90", 44);
    Place(ammo->GetSceneObject(), BottomRight, {-70.0f, 10.0f});
    holder.bulletText = ammo;
}

// The fire-mode switch: a knob sliding between the automatic and the manual picture, bound to the key F; in
// manual mode an extra fire button shows on the left.
void FireModeSwitch(SceneObject& root, game::ShootChangeCtrl& control)
{
    SceneObject* extraFire = RoundButton(root, "LeftFire", 170.0f, "HudFire", "Fire3");
    Place(extraFire, {0.0f, 0.0f}, {100.0f, 420.0f});
    control._leftFireBtn = extraFire;

    engine::Image* track = AddImage(root, "ShootChange", {180.0f, 80.0f}, {0.08f, 0.1f, 0.13f, 0.75f},
                                    AtlasSprite("OtherAtlas", "HudBar"));
    track->raycastTarget = true;
    Place(track->GetSceneObject(), {1.0f, 1.0f}, {-140.0f, -32.0f});  // beside pause, above the kill feed
    track->GetSceneObject()->AddComponent<engine::TouchButton>()->key = engine::KeyCode::F;
    control._changeBtnObj = track->GetSceneObject();
    engine::Image* knob = AddImage(*track->GetSceneObject(), "Knob", {76.0f, 76.0f}, HudParts::Gold,
                                   AtlasSprite("OtherAtlas", "HudThumb"));
    RectOf(*knob->GetSceneObject())->SetAnchoredPosition({-45.0f, 0.0f});
    control._changeBtn = engine::Ref<engine::RectTransform>(RectOf(*knob->GetSceneObject()));
    control._thisFireImg = AddImage(*knob->GetSceneObject(), "FireImg", {50.0f, 50.0f}, HudParts::Red,
                                    AtlasSprite("OtherAtlas", "HudFire"))
                               ->GetSceneObject();
    control._thisMoveImg = AddImage(*knob->GetSceneObject(), "MoveImg", {50.0f, 50.0f}, HudParts::Blue,
                                    AtlasSprite("OtherAtlas", "HudHand"))
                               ->GetSceneObject();
}

// The taunt control of the team and one-on-one matches, top left under the mini-map: a button on Tab opens the six
// taunt pictures, each bound to its keypad number.
void TauntControl(SceneObject& root)
{
    SceneObject* control = AddRectChild(root, "Mocking", {110.0f, 110.0f});
    Place(control, {0.0f, 1.0f}, {24.0f, -330.0f});
    auto* mocking = root.AddComponent<game::Mocking>();
    mocking->_mocking = control;
    SceneObject* open = RoundButton(*control, "Open", 100.0f, "HudHand", "", engine::KeyCode::Tab);
    RectOf(*open)->SetAnchoredPosition({0.0f, 0.0f});
    // Two rows of three, so that the open list stays clear of the crosshair on a 4:3 screen.
    SceneObject* list = AddRectChild(*control, "MockingParent", {3.0f * 96.0f, 2.0f * 96.0f});
    Place(list, {1.0f, 0.5f}, {3.0f * 96.0f + 16.0f, 0.0f});
    list->SetActive(false);
    mocking->_mockingParent = list;
    for (int i = 1; i <= game::Mocking::PhizCount; ++i) {
        const std::string name = "sneer" + std::to_string(i);
        engine::Image* face =
            AddImage(*list, name, {88.0f, 88.0f}, engine::Color::White(), AtlasSprite("PhizAtlas", name));
        face->raycastTarget = true;
        const int column = (i - 1) % 3, row = (i - 1) / 3;
        RectOf(*face->GetSceneObject())->SetAnchoredPosition({96.0f * float(column - 1), 96.0f * (0.5f - float(row))});
        face->GetSceneObject()->AddComponent<engine::TouchButton>()->key =
            engine::KeyCode(int(engine::KeyCode::Keypad0) + i);
    }
}

void BuildTouchHUD(SceneObject& root)
{
    FillParent(root);
    auto* holder = root.AddComponent<game::TouchController>();
    auto* control = root.AddComponent<game::ShootChangeCtrl>();
    LookArea(root);
    MoveStick(root);
    ActionButtons(root);
    SkillSlots(root, *holder);
    AmmoText(root, *holder);
    FireModeSwitch(root, *control);
    TauntControl(root);
}

}  // namespace

void RegisterTouchHUDTemplate() { engine::TemplateRegistry::Register(TouchHUDPath, BuildTouchHUD); }

}  // namespace content
