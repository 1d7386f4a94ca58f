/*
 * Builds a result panel with victory and defeat looks in one tree and registers the builder under
 * its prefab path. The root gets the panel component first; the helpers then add their parts of
 * the tree, and the objects that must change later end up in the component's fields. Both headers
 * and the three glows start inactive, so a freshly built panel shows neither title until something
 * activates one.
 */
#include "content/hud/HudContent.h"
#include "content/hud/HudParts.h"
#include "content/ui/Layout.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/RewardItem.h"
#include "game/hud/UICompletePanel.h"

namespace content {

namespace {

using engine::SceneObject;
namespace Parts = HudParts;

// A header: its icon, and the title that pops in.
SceneObject* Header(SceneObject& body, const char* name, const char* icon, engine::Color color, const char* title,
                    game::UICompletePanel::ObjectRef& titleRef)
{
    SceneObject* header = AddRectChild(body, name, {900.0f, 300.0f});
    RectOf(*header)->SetAnchoredPosition({0.0f, 200.0f});
    AddImage(*header, "Icon", {200.0f, 200.0f}, color, AtlasSprite("OtherAtlas", icon));
    // Label raises the height to one and a half times the font size, so the 140 asked for here
    // becomes 165 at size 110. The scene object goes out through titleRef, not the text component.
    titleRef = Parts::Label(*header, "Title", {900.0f, 140.0f}, {0.0f, -140.0f}, title, 110, color)->GetSceneObject();
    // Win and Fail sit at the same place, so they would overlap if both were active.
    header->SetActive(false);
    return header;
}

SceneObject* Effect(SceneObject& parent, const char* name, engine::Vector2 at, engine::Color color, const char* icon)
{
    engine::Image* glow = AddImage(parent, name, {360.0f, 360.0f}, color, AtlasSprite("OtherAtlas", icon));
    RectOf(*glow->GetSceneObject())->SetAnchoredPosition(at);
    glow->GetSceneObject()->SetActive(false);
    return glow->GetSceneObject();
}

void MoneyBlock(SceneObject& body, game::UICompletePanel& panel)
{
    SceneObject* block = AddRectChild(body, "MonryNume", {600.0f, 110.0f});
    RectOf(*block)->SetAnchoredPosition({0.0f, -95.0f});
    AddImage(*block, "Coin", {96.0f, 96.0f}, engine::Color::White(), AtlasSprite("OtherAtlas", "Icon_money"));
    // Looked up by the name given on the line above; the two must match because the result is used
    // at once.
    RectOf(*block->GetTransform()->Find("Coin")->GetSceneObject())->SetAnchoredPosition({-170.0f, 0.0f});
    SceneObject* amount = AddRectChild(*block, "Amount", {360.0f, 110.0f});
    RectOf(*amount)->SetAnchoredPosition({60.0f, 0.0f});
    auto* item = amount->AddComponent<game::RewardItem>();
    item->_numText = Parts::Label(*amount, "Num", {360.0f, 100.0f}, {0.0f, 0.0f}, "0", 84, Parts::Gold);
    panel._moneyRewardItem = item;
    // Sits on the coin but hangs from the body: the block's y of -95 and the coin's x of -170 give
    // its position. Moving either means changing this too.
    panel._rewardEffect = Effect(body, "RewardEffect", {-170.0f, -95.0f}, {1.0f, 0.85f, 0.3f, 0.3f}, "HudRing");
    panel._MonryNume = block;
}

void Buttons(SceneObject& body, game::UICompletePanel& panel)
{
    engine::Button* get =
        Localise(AddButton(body, "GetBtn", {400.0f, 120.0f}, AtlasSprite("OtherAtlas", "BtnBlue"), "OK", 48), "1301");
    panel._GetBtn = get->GetSceneObject();
    engine::Button* twice = Localise(
        AddButton(body, "DoubleBtn", {400.0f, 120.0f}, AtlasSprite("OtherAtlas", "BtnYellow"), "x2 VIDEO", 48), "1314");
    twice->GetSceneObject()->GetTransform()->SetLocalPosition({250.0f, -216.7f, 0.0f});
    panel._DoubleBtn = twice->GetSceneObject();
}

void BuildCompletePanel(SceneObject& root)
{
    FillParent(root);
    auto* panel = root.AddComponent<game::UICompletePanel>();
    panel->canvasGroup = root.AddComponent<engine::CanvasGroup>();
    AddBackdrop(root, engine::Color{0.0f, 0.0f, 0.0f, 0.7f});
    engine::Image* bg =
        AddImage(root, "Bg", {1300.0f, 760.0f}, engine::Color::White(), AtlasSprite("OtherAtlas", "HudWinBg"));
    panel->_bg = bg;
    // Both backgrounds are kept so that the image can be switched; the win one is already showing.
    panel->_winSPrite = AtlasSprite("OtherAtlas", "HudWinBg");
    panel->_failSprite = AtlasSprite("OtherAtlas", "HudFailBg");
    SceneObject& body = *bg->GetSceneObject();
    panel->_winEffect = Effect(body, "WinEffect", {0.0f, 190.0f}, {1.0f, 0.85f, 0.3f, 0.5f}, "HudRing");
    panel->_failEffect = Effect(body, "FailEffect", {0.0f, 190.0f}, {0.6f, 0.65f, 0.7f, 0.35f}, "HudRing");
    panel->_Win = Header(body, "Win", "HudTrophy", Parts::Gold, "VICTORY", panel->_winText);
    panel->_Fail = Header(body, "Fail", "HudSkull", {0.85f, 0.85f, 0.9f, 1.0f}, "DEFEAT", panel->_failText);
    // Finds the label by the name Header gave it, so this has to follow the Header calls.
    Localise(*panel->_Win, "Title", "1222");
    Localise(*panel->_Fail, "Title", "1223");
    MoneyBlock(body, *panel);
    Buttons(body, *panel);
}

}  // namespace

void RegisterCompletePanel()
{
    engine::TemplateRegistry::Register("Prefabs/UI/Panel/UICompletePanel", BuildCompletePanel);
}

}  // namespace content
