/*
 * Builds the lucky wheel screen and registers it under its prefab path. AddPrize makes the prize
 * card used in two places: eight on the turntable and three in the row of extra prizes, where each
 * also gets a pick button and a spark effect. The cards on the wheel are children of the turntable
 * and turn with it, while the pointer belongs to the dialog body and stays still. Names, icons and
 * prices are not filled in here; UIRotatePanel gets the containers, the turntable and the spin
 * buttons.
 */
#include "content/arsenal/ArsenalPanels.h"
#include "content/panels/CloseButton.h"
#include "content/panels/DialogParts.h"
#include "content/panels/MenuPanels.h"
#include "content/ui/Bursts.h"
#include "content/ui/Layout.h"
#include "content/ui/UISprites.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/arsenal/PaintItem.h"
#include "game/menus/progression/UIRotatePanel.h"

#include <cmath>
#include <numbers>
#include <string>

namespace content {

namespace {
using engine::Color;
using engine::SceneObject;

const Color Gold{1.0f, 0.85f, 0.3f, 1.0f};
constexpr float WheelSize = 640.0f;
// A card centred at 215 and 150 high reaches from 140 to 290 along the radius, so it ends 30
// inside the rim at 320.
constexpr float PrizeRadius = 215.0f;
constexpr float PrizeCardHeight = 150.0f;

// A prize: card background, icon, name and amount with its card-piece marker.
game::AwardItem* AddPrize(SceneObject& parent, const std::string& name, engine::Vector2 position, float iconSize)
{
    // The button and the spark effect are not made here: AddExtras sets btn_Choose and
    // RefreshSpecialEffect, and on the wheel's cards they stay unset.
    SceneObject* root = AddPlacedChild(parent, name, {120.0f, PrizeCardHeight}, position);
    auto* item = root->AddComponent<game::AwardItem>();
    // The icon's size is also kept in the item, so it is still known if the image is resized
    // later.
    item->_InitSize = iconSize;
    item->_Reward = AddImage(*root, "Reward", {120.0f, PrizeCardHeight});
    item->_Reward->raycastTarget = false;
    item->_rewardImg = AddImage(*root, "Icon", {iconSize, iconSize});
    item->_rewardImg->raycastTarget = false;
    // The sample lies in the same card as the plain icon and starts hidden, so the two do not show
    // together at first.
    item->_tattoItem = AddTattooSample(*root, "TattoItem", {PrizeCardHeight * 0.52f, PrizeCardHeight * 0.85f});
    item->_tattoItem->GetSceneObject()->SetActive(false);
    item->text_Name = AddLabel(*root, "Name", {170.0f, 34.0f}, "", 22);
    Place(item->text_Name->GetSceneObject(), {0.5f, 1.0f}, {0.0f, 30.0f});
    item->text_Debris = AddLabel(*root, "Debris", {100.0f, 34.0f}, "", 26, Gold);
    Place(item->text_Debris->GetSceneObject(), {0.5f, 0.0f}, {10.0f, 4.0f});
    item->_Icon = AddImage(*root, "PieceIcon", {26.0f, 26.0f}, Color::White(), AtlasSprite("OtherAtlas", "CardFace"))
                      ->GetSceneObject();
    Place(item->_Icon.Get(), {0.0f, 0.0f}, {10.0f, 8.0f});
    return item;
}

// The turntable with the eight sectors on it (sector i under the pointer for turns of 45 i to 45 i + 45 degrees)
// and the fixed pointer above it.
void AddWheel(SceneObject& body, game::UIRotatePanel& panel)
{
    engine::Image* wheel = AddImageChild(body, "Turntable", {WheelSize, WheelSize}, {-300.0f, -30.0f});
    wheel->sprite = engine::Resources::Load<engine::Sprite>("Prefabs/UI/Turntable");
    wheel->raycastTarget = false;
    panel._Turntable = wheel;
    SceneObject* sectors = AddRectChild(*wheel->GetSceneObject(), "RewardParent", {WheelSize, WheelSize});
    for (int i = 0; i < 8; ++i) {
        // Sector middles go clockwise from the top, half a sector in. Sector 0 lies at 90 - 22.5 =
        // 67.5 degrees, about 82 right of and 199 above the centre; sector 7 lies at -247.5, just
        // left of the top.
        const float degrees = 90.0f - (45.0f * static_cast<float>(i) + 22.5f);
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        SceneObject* sector = AddPrize(*sectors, "Award" + std::to_string(i),
                                       {PrizeRadius * std::cos(radians), PrizeRadius * std::sin(radians)}, 80.0f)
                                  ->GetSceneObject();
        // Turns the card so that its top faces outwards: sector 0 is tilted by -22.5 degrees.
        sector->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, degrees - 90.0f});
    }
    panel._RewardParent = sectors;
    // The wheel's centre is at -30 and its radius is 320, so a height of 290 puts the pointer's
    // middle on the top of the rim.
    engine::Image* pointer = AddImageChild(body, "Pointer", {70.0f, 70.0f}, {-300.0f, WheelSize * 0.5f - 30.0f});
    pointer->sprite = AtlasSprite("OtherAtlas", "Arrow");
    pointer->color = Gold;
    pointer->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, -90.0f});
}

// A ring of gold sparks thrown out of a freshly drawn prize card, shrinking and fading as they fly.
engine::ParticleSystem* Sparkle(SceneObject& card)
{
    engine::ParticleSystem* sparks = AddBurst(card, "RefreshSpecialEffect", Gold, 0.8f);
    // With no steady rate, the sparks come from the single burst at time 0, and equal limits fix
    // their number at 28.
    sparks->emission.rateOverTime = 0.0f;
    sparks->emission.bursts = {engine::ParticleBurst{0.0f, 28, 28}};
    sparks->shape.shapeType = engine::ParticleSystemShapeType::Circle;
    sparks->shape.radius = 50.0f;
    sparks->main.startSpeed = engine::MinMaxCurve(90.0f, 200.0f);
    sparks->main.startSize = engine::MinMaxCurve(10.0f, 20.0f);
    sparks->main.startLifetime = engine::MinMaxCurve(0.5f, 0.8f);
    // The tint stays white and only its alpha falls to zero, so the sparks keep their gold while
    // they fade.
    sparks->colorOverLifetime = {true, Color::White(), {1.0f, 1.0f, 1.0f, 0.0f}};
    sparks->sizeOverLifetime = {true, 1.0f, 0.2f};
    return sparks;
}

// The three extra prizes, each with its pick button.
void AddExtras(SceneObject& body, game::UIRotatePanel& panel)
{
    engine::Text* head = AddTextChild(body, "PrizeHead", {560.0f, 60.0f}, {380.0f, 260.0f}, 36);
    head->text = "PICK A NEW PRIZE";
    Localise(head, "1225");
    head->color = Gold;
    // The extras share the column at x = 380 with the heading above them; the cards stand at -180,
    // 0 and 180 inside it.
    SceneObject* extras = AddPlacedChild(body, "Prize", {560.0f, 260.0f}, {380.0f, 60.0f});
    for (int i = 0; i < 3; ++i) {
        game::AwardItem* item =
            AddPrize(*extras, "Prize" + std::to_string(i), {static_cast<float>(i - 1) * 180.0f, 30.0f}, 90.0f);
        // The prizes stand 180 apart: the buttons take nearly all of that width.
        item->btn_Choose = AddButton(*item->GetSceneObject(), "Choose", {160.0f, 84.0f},
                                     AtlasSprite("OtherAtlas", "BtnYellow"), "PICK", 34);
        Localise(item->btn_Choose.Get(), "1259");
        Place(item->btn_Choose->GetSceneObject(), {0.5f, 0.0f}, {0.0f, -100.0f});
        // The touch area is wider than the button's face but stays under the spacing of 180, which
        // leaves 8 between neighbours, so a touch cannot hit two buttons.
        WidenHitArea(*item->btn_Choose, {172.0f, 100.0f});
        item->RefreshSpecialEffect = Sparkle(*item->GetSceneObject());
    }
    panel._Prize = extras;
}

// Adds the paid spin and the ad spin. Their centres at 220 and 540 leave 20 between the 300 wide
// buttons and put the pair's middle at 380, under the extra prizes.
void AddSpinButtons(SceneObject& body, game::UIRotatePanel& panel)
{
    // Made without a caption, because the gold icon and the price label below are laid on its face
    // as children.
    panel.btn_Get = AddButton(body, "Get", {300.0f, 100.0f}, AtlasSprite("OtherAtlas", "BtnYellow"));
    Place(panel.btn_Get->GetSceneObject(), {0.5f, 0.0f}, {220.0f, 60.0f});
    SceneObject& get = *panel.btn_Get->GetSceneObject();
    engine::Image* gold =
        AddImage(get, "GoldBarImage", {56.0f, 56.0f}, Color::White(), AtlasSprite("OtherAtlas", "Icon_Gold1"));
    Place(gold->GetSceneObject(), {0.0f, 0.5f}, {30.0f, 0.0f});
    panel._goldBarImage = gold->GetSceneObject();
    panel._goldBar = AddLabel(get, "GoldBar", {200.0f, 80.0f}, "", 44, Color{0.2f, 0.12f, 0.0f, 1.0f});
    Place(panel._goldBar->GetSceneObject(), {0.5f, 0.5f}, {30.0f, 0.0f});
    panel.btn_Free = Localise(
        AddButton(body, "Free", {300.0f, 100.0f}, AtlasSprite("OtherAtlas", "BtnBlue"), "AD SPIN", 40), "1342");
    Place(panel.btn_Free->GetSceneObject(), {0.5f, 0.0f}, {540.0f, 60.0f});
    // The sprite is picked by its position, so it depends on the order in which SwitchSprites
    // returns them.
    panel._grayBtnSprite = SwitchSprites()[1];  // grey
}
}  // namespace

// The lucky wheel: the turntable on the left, the extra prizes and the two spin buttons on the right.
void RegisterRotatePanel()
{
    engine::TemplateRegistry::Register("Prefabs/UI/Panel/UIRotatePanel", [](SceneObject& root) {
        FillParent(root);
        auto* panel = root.AddComponent<game::UIRotatePanel>();
        // The frame's own title is left empty, and the heading is added by hand at x = 380, over
        // the right column instead of the middle.
        SceneObject* body = AddDialogBody(root, {1500.0f, 900.0f}, "");
        // A little low, so that the screen's BACK at the top left stays off the frame on 16:9 screens.
        RectOf(*body)->SetAnchoredPosition({0.0f, -40.0f});
        panel->_panel = body;
        engine::Text* title = AddTextChild(*body, "Title", {700.0f, 80.0f}, {380.0f, 380.0f}, 56);
        title->text = "LUCKY WHEEL";
        Localise(title, "1217");
        title->color = Gold;
        AddWheel(*body, *panel);
        AddExtras(*body, *panel);
        AddSpinButtons(*body, *panel);
        AddCloseButton(root, *panel, {40.0f, -40.0f});
    });
}

}  // namespace content
