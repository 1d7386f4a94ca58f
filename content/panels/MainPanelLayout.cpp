/*
 * Builds the menu frame around the tabs: a bar at the top, a bar at the bottom and a column of
 * buttons on each side. BuildMainPanel puts the frame under the canvas's StackPanel, adds the
 * UIMainPanel component and lets three helpers fill its fields. The bars store their buttons,
 * texts and images there and attach no click handlers. The side buttons work the other way: they
 * are not stored, but each carries its own handler that calls OpenPanel with a number.
 */
#include "content/panels/MainPanelLayout.h"

#include "content/ui/Layout.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/ui/UIPanelType.h"
#include "game/menus/progression/UIMainPanel.h"

#include <string>
#include <utility>
#include <vector>

namespace content {

namespace {
using engine::Color;
using engine::Vector2;
using game::UIPanelType;

const Color BarColor{0.05f, 0.07f, 0.1f, 0.92f};
const Color Gold{1.0f, 0.82f, 0.2f, 1.0f};

// A counter of the top bar: a dark pill with the icon on its left and the amount.
engine::SceneObject* AddCounter(engine::SceneObject& bar, const char* name, const char* icon, float x,
                                engine::Ref<engine::Image>& iconImage, engine::Ref<engine::Text>& text)
{
    // The pill is 70 high and the icon 84, so the icon stands out by 7 above and below, and its
    // offset of -20 pushes it past the left end as well.
    engine::SceneObject* counter =
        AddImage(bar, name, {300.0f, 70.0f}, {0.0f, 0.0f, 0.0f, 0.55f}, AtlasSprite("OtherAtlas", "PanelDark"))
            ->GetSceneObject();
    Place(counter, {1.0f, 0.5f}, {x, 0.0f});
    // The image and the text go straight into the caller's references, which are fields of the
    // panel, so one helper serves both currencies.
    iconImage = AddImage(*counter, "Icon", {84.0f, 84.0f}, Color::White(), AtlasSprite("OtherAtlas", icon));
    Place(iconImage->GetSceneObject(), {0.0f, 0.5f}, {-20.0f, 0.0f});
    text = AddLabel(*counter, "Text", {200.0f, 60.0f}, "0", 40, Gold, engine::Text::TextAnchor::MiddleRight);
    Place(text->GetSceneObject(), {1.0f, 0.5f}, {-20.0f, 0.0f});
    return counter;
}

// A bar across the whole width at the top (edge 1) or the bottom (edge 0).
engine::SceneObject* AddBar(engine::SceneObject& frame, const char* name, float height, float edge)
{
    // The width of 0 is a placeholder: the anchors set below give the bar its width.
    engine::SceneObject* bar = AddImage(frame, name, {0.0f, height}, BarColor)->GetSceneObject();
    engine::RectTransform* rect = RectOf(*bar);
    // The anchors span x from 0 to 1 at one height, so a size delta of 0 in x means exactly the
    // parent's width at any resolution.
    rect->SetAnchors({0.0f, edge}, {1.0f, edge});
    // The pivot sits on the same edge as the anchors. The bar therefore grows into the screen: a
    // top bar of 120 hangs down from the edge and does not stick out above it.
    rect->SetPivot({0.5f, edge});
    rect->SetSizeDelta({0.0f, height});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    return bar;
}

// The left group is measured from the bar's left edge and the counters and settings button from
// its right edge, so on a wider screen the gap between the groups grows and nothing else moves.
void BuildTopBar(engine::SceneObject& frame, game::UIMainPanel& panel)
{
    engine::SceneObject* bar = AddBar(frame, "TopBar", 120.0f, 1.0f);

    panel.btn_Avatar = AddButton(*bar, "Avatar", {100.0f, 100.0f}, nullptr);
    Place(panel.btn_Avatar->GetSceneObject(), {0.0f, 0.5f}, {24.0f, 0.0f});
    // The avatar is the button's own image, which is why the button is made without a sprite.
    panel.image_Avatar = panel.btn_Avatar->GetSceneObject()->GetComponent<engine::Image>();
    panel.image_Flag = AddImage(*bar, "Flag", {60.0f, 40.0f});
    Place(panel.image_Flag->GetSceneObject(), {0.0f, 0.5f}, {136.0f, -26.0f});
    panel.text_Name =
        AddLabel(*bar, "Name", {290.0f, 50.0f}, "", 38, Color::White(), engine::Text::TextAnchor::MiddleLeft);
    Place(panel.text_Name->GetSceneObject(), {0.0f, 0.5f}, {136.0f, 22.0f});
    panel.btn_Edit = AddButton(*bar, "Edit", {56.0f, 56.0f}, AtlasSprite("OtherAtlas", "BtnBlue"), "✎", 30);
    Place(panel.btn_Edit->GetSceneObject(), {0.0f, 0.5f}, {440.0f, 22.0f});
    // The pen is drawn at 56 but reacts over 96 by 96, so it can be small beside the name and
    // still be hit with a thumb.
    WidenHitArea(*panel.btn_Edit, {96.0f, 96.0f});
    panel.text_Rank = AddLabel(*bar, "Rank", {220.0f, 40.0f}, "", 30, Gold, engine::Text::TextAnchor::MiddleLeft);
    Place(panel.text_Rank->GetSceneObject(), {0.0f, 0.5f}, {300.0f, -26.0f});
    Localise(AddLabel(*bar, "RankLabel", {90.0f, 40.0f}, "No.", 26, {0.7f, 0.75f, 0.8f, 1.0f},
                      engine::Text::TextAnchor::MiddleRight),
             "1388");
    Place(bar->GetTransform()->Find("RankLabel")->GetSceneObject(), {0.0f, 0.5f}, {200.0f, -26.0f});
    panel.btn_Rank = Localise(
        AddButton(*bar, "RankButton", {210.0f, 84.0f}, AtlasSprite("OtherAtlas", "BtnBlue"), "Ranking", 30), "1387");
    Place(panel.btn_Rank->GetSceneObject(), {0.0f, 0.5f}, {540.0f, 0.0f});

    engine::SceneObject* exp = AddRectChild(*bar, "ExpParent", {240.0f, 30.0f});
    Place(exp, {0.0f, 0.5f}, {770.0f, 0.0f});
    // Ten slots of 22 at a step of 24 end at 9 * 24 + 22 = 238, just inside the 240 wide parent.
    // More slots need a wider parent.
    for (int i = 0; i < 10; ++i) {
        engine::Image* slot = AddImage(*exp, "Exp" + std::to_string(i), {22.0f, 22.0f}, Color::White(),
                                       AtlasSprite("OtherAtlas", "StarEmpty"));
        Place(slot->GetSceneObject(), {0.0f, 0.5f}, {24.0f * float(i), 0.0f});
    }
    // The slots are reached as children of this transform, so anything else added under it would
    // be counted among them.
    panel.ExpParent = exp->GetTransform();

    // The counters are placed from the right: gold covers -530 to -230 and money ends at -560,
    // which leaves 30 between them.
    AddCounter(*bar, "Money", "Icon_money", -560.0f, panel.image_Money, panel.text_Money);
    AddCounter(*bar, "Gold", "Icon_Gold1", -230.0f, panel.image_Gold, panel.text_Gold);
    panel.btn_Setting = AddButton(*bar, "Setting", {90.0f, 90.0f}, AtlasSprite("OtherAtlas", "BtnBlue"), "⚙", 48);
    Place(panel.btn_Setting->GetSceneObject(), {1.0f, 0.5f}, {-20.0f, 0.0f});
}

void BuildTabBar(engine::SceneObject& frame, game::UIMainPanel& panel)
{
    engine::SceneObject* bar = AddBar(frame, "TabBar", 130.0f, 0.0f);
    // Each entry pairs a field of the panel with its caption, so the loop can store the button
    // without a branch per tab.
    const std::pair<engine::Ref<engine::Button> game::UIMainPanel::*, const char*> tabs[] = {
        {&game::UIMainPanel::btn_Stage, "HOME"},
        {&game::UIMainPanel::btn_Weapon, "GUNS"},
        {&game::UIMainPanel::btn_Skill, "SKILLS"},
        {&game::UIMainPanel::btn_Shop, "SHOP"}};
    // These keys run parallel to the table above. A new tab needs an entry in both at the same
    // index, and a higher loop bound.
    constexpr const char* keys[] = {"1201", "1202", "1203", "1204"};
    for (int i = 0; i < 4; ++i) {
        // The object's name uses the fixed English caption, as in "TabHOME", so it stays the same
        // in each language.
        engine::Button* tab = AddButton(*bar, std::string("Tab") + tabs[i].second, {300.0f, 100.0f},
                                        AtlasSprite("OtherAtlas", "BtnBlue"), tabs[i].second, 40);
        // The centres are -495, -165, 165 and 495, which is symmetric about the middle. Another
        // tab needs a new starting value.
        Place(tab->GetSceneObject(), {0.5f, 0.5f}, {-495.0f + 330.0f * float(i), 0.0f});
        // The member access binds before the pointer-to-member operator, so this reads the field
        // pointer from the table and then applies it to the panel.
        panel.*tabs[i].first = Localise(tab, keys[i]);
    }
}

// The panels that open only from a button of the menu's layout, by their number.
void BuildPanelButtons(engine::SceneObject& frame, game::UIMainPanel& panel)
{
    struct Entry
    {
        UIPanelType type;
        const char* label;
        const char* key;
    };
    const std::vector<Entry> left = {{UIPanelType::UISignInPanel, "Sign-in", "1374"},
                                     {UIPanelType::UIRotatePanel, "Lucky Wheel", "1375"},
                                     {UIPanelType::UIFirstChargePanel, "First Gift", "1376"},
                                     {UIPanelType::UILevelPermitPanel, "Level Pass", "1377"},
                                     {UIPanelType::UIEquipPanel, "Equipment", "1378"},
                                     {UIPanelType::UIWeaponPanel, "Armory", "1379"},
                                     {UIPanelType::UIOpenBoxPanel, "Boxes", "1380"}};
    const std::vector<Entry> right = {
        {UIPanelType::UIStagePanel, "Stages", "1381"},   {UIPanelType::UIMissionPanel, "Missions", "1382"},
        {UIPanelType::UIChallengePanel, "Boss", "1383"}, {UIPanelType::UIMatchPanel, "Team Match", "1384"},
        {UIPanelType::UIFightPanel, "Arena", "1385"},    {UIPanelType::UIChickenPanel, "Royale", "1386"}};
    // The click handlers outlive this call, so they hold a copy of this reference and not the
    // function's own parameter.
    const engine::Ref<game::UIMainPanel> frameRef(&panel);
    // Both columns start at y = 340 and go down by 112. Buttons are 96 high, which leaves gaps of
    // 16; the seventh on the left is at 340 - 672 = -332.
    const auto column = [&](const std::vector<Entry>& entries, float anchorX, float x) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // The name is made from the panel type, as a text ended by a null character, so it
            // does not change with the caption.
            engine::Button* button =
                AddButton(frame, std::string("Open") + game::ToString(entries[i].type).data(), {190.0f, 96.0f},
                          AtlasSprite("OtherAtlas", "BtnBlue"), entries[i].label, 28);
            Localise(button, entries[i].key);
            Place(button->GetSceneObject(), {anchorX, 0.5f}, {x, 340.0f - 112.0f * float(i)});
            // The number is copied out here because the entry lists are local and are gone when a
            // click arrives.
            const int number = static_cast<int>(entries[i].type);
            button->onClick.AddListener([frameRef, number] {
                // If the reference no longer gives a panel, the click does nothing.
                if (game::UIMainPanel* main = frameRef.Get()) main->OpenPanel(number);
            });
        }
    };
    column(left, 0.0f, 20.0f);
    column(right, 1.0f, -20.0f);
}
}  // namespace

void BuildMainPanel(engine::SceneObject& canvas)
{
    // The canvas must already have a child named "StackPanel", since the result is used at once.
    engine::SceneObject* stack = canvas.GetTransform()->Find("StackPanel")->GetSceneObject();
    engine::SceneObject* frame = AddStretchedChild(*stack, "UIMainPanel");
    // As the first sibling the frame is drawn behind the other panels in the stack, so an opened
    // panel covers it.
    frame->GetTransform()->SetAsFirstSibling();
    auto* panel = frame->AddComponent<game::UIMainPanel>();
    BuildTopBar(*frame, *panel);
    BuildTabBar(*frame, *panel);
    BuildPanelButtons(*frame, *panel);
}

}  // namespace content
