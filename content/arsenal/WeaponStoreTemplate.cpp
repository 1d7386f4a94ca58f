/*
 * Builds the gun shop tab: a scrolled grid that holds one sample card. AddStoreCard puts a
 * WeaponStorItem on the card and stores in it the parts that change from gun to gun, while the
 * stat rows are reached through their common parent. Names and colours of the stats come from two
 * tables read with the same index. The builder then gives the grid to the UIWeaponStore as
 * WeaponParent.
 */
#include "content/arsenal/ArsenalParts.h"
#include "content/arsenal/ArsenalPanels.h"
#include "content/ui/Layout.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/menus/arsenal/UIWeaponStore.h"

#include <string>

namespace content {

namespace {
using engine::Color;
using engine::SceneObject;

// The text a stat label starts with, and the key that goes to Localise with it.
struct StatName
{
    const char* text;
    const char* key;
};
// Runs parallel to StatColors: entry i names the row Prop i and colours its bar, so both tables
// must keep the same order and length. Row 0, for example, reads FIR and has the red bar.
constexpr StatName StatNames[] = {{"FIR", "1361"}, {"AMM", "1362"}, {"CRI", "1363"}, {"ACC", "1364"}};
constexpr Color StatColors[] = {
    {0.93f, 0.33f, 0.24f, 1.0f}, {0.98f, 0.75f, 0.18f, 1.0f}, {0.25f, 0.60f, 0.95f, 1.0f}, {0.30f, 0.78f, 0.36f, 1.0f}};

// Puts the icon 16 inside the button's left edge and returns its object, so that it can be
// switched on and off.
SceneObject* AddPriceIcon(SceneObject& button, const char* name, const char* sprite)
{
    engine::Image* icon = AddImage(button, name, {44.0f, 44.0f}, Color::White(), AtlasSprite("OtherAtlas", sprite));
    Place(icon->GetSceneObject(), {0.0f, 0.5f}, {16.0f, 0.0f});
    return icon->GetSceneObject();
}

// One shop card: name, icon, four stat rows with values, and the buy button with its currency.
void AddStoreCard(SceneObject& grid)
{
    SceneObject* card = AddImage(grid, "WeaponStorItem", {330.0f, 400.0f}, Color{0.16f, 0.18f, 0.22f, 0.95f},
                                 AtlasSprite("OtherAtlas", "PanelDark"))
                            ->GetSceneObject();
    auto* item = card->AddComponent<game::WeaponStorItem>();
    item->text_Name = AddLabel(*card, "Name", {300.0f, 44.0f}, "", 32, Color{1.0f, 0.85f, 0.3f, 1.0f});
    Place(item->text_Name->GetSceneObject(), {0.5f, 1.0f}, {0.0f, -10.0f});
    item->weaponIcon = AddImage(*card, "WeaponIcon", {240.0f, 120.0f});
    Place(item->weaponIcon->GetSceneObject(), {0.5f, 1.0f}, {0.0f, -56.0f});

    SceneObject* rows = AddRectChild(*card, "PropParent", {290.0f, 130.0f});
    Place(rows, {0.5f, 1.0f}, {0.0f, -184.0f});
    // A step of 32 leaves 2 between rows 30 high; the last one ends at 3 * 32 + 30 = 126, inside
    // the 130.
    for (int i = 0; i < 4; ++i) {
        SceneObject* row = AddRectChild(*rows, "Prop" + std::to_string(i), {290.0f, 30.0f});
        Place(row, {0.5f, 1.0f}, {0.0f, -32.0f * static_cast<float>(i)});
        engine::Text* name =
            Localise(AddLabel(*row, "Name", {60.0f, 30.0f}, StatNames[i].text, 22, Color{0.7f, 0.72f, 0.76f, 1.0f}),
                     StatNames[i].key);
        Place(name->GetSceneObject(), {0.0f, 0.5f}, {});
        // Across the 290 of a row the name takes 0 to 60, the bar 64 to 224 and the value 226 to
        // 290. A wider bar would run into the value.
        Place(AddBar(*row, "Slider", {160.0f, 14.0f}, StatColors[i])->GetSceneObject(), {0.0f, 0.5f}, {64.0f, 0.0f});
        engine::Text* value =
            AddLabel(*row, "PropValue", {64.0f, 30.0f}, "", 22, Color::White(), engine::Text::TextAnchor::MiddleRight);
        Place(value->GetSceneObject(), {1.0f, 0.5f}, {});
    }
    item->PropParent = rows;

    item->btn_Buy = AddButton(*card, "Buy", {260.0f, 80.0f}, AtlasSprite("OtherAtlas", "BtnYellow"));
    Place(item->btn_Buy->GetSceneObject(), {0.5f, 0.0f}, {0.0f, 8.0f});
    SceneObject& button = *item->btn_Buy->GetSceneObject();
    // The two currency icons and the AD label share one spot and are all left active here, so they
    // overlap until all but one are hidden.
    item->obj_Money = AddPriceIcon(button, "Money", "Icon_money");
    item->obj_Gold = AddPriceIcon(button, "Gold", "Icon_Gold1");
    engine::Text* ad =
        Localise(AddLabel(button, "AdIcon", {44.0f, 44.0f}, "AD", 22, Color{0.2f, 0.12f, 0.0f, 1.0f}), "1304");
    Place(ad->GetSceneObject(), {0.0f, 0.5f}, {16.0f, 0.0f});
    item->adIcon = ad->GetSceneObject();
    // Stretched over the whole button, so the price is centred on the button and not on the space
    // beside the icon.
    engine::SceneObject* price = AddStretchedChild(button, "Price");
    auto* text = price->AddComponent<engine::Text>();
    text->fontSize = 34;
    // Lets a long price get smaller instead of running out of the button.
    text->ShrinkToFit();
    text->alignment = engine::Text::TextAnchor::MiddleCenter;
    text->color = Color{0.2f, 0.12f, 0.0f, 1.0f};
    // Keeps the text out of hit tests, which leaves them to the button below it.
    text->raycastTarget = false;
    item->text_Money = text;
    // Adds 5 at either side and 8 above and below the visible 260 by 80.
    WidenHitArea(*item->btn_Buy, {270.0f, 96.0f});
}
}  // namespace

// The gun shop tab between the frame's bars and button columns: a four-column grid of shop cards.
void RegisterWeaponStore()
{
    engine::TemplateRegistry::Register("Prefabs/UI/Panel/UIWeaponStore", [](SceneObject& root) {
        FillParent(root);
        auto* panel = root.AddComponent<game::UIWeaponStore>();
        // Four cells of 330 take 1320 of the 1420, which leaves 100 for the gaps. The height of
        // 800 is that of two cards.
        SceneObject* grid =
            AddScrolledGrid(root, {1420.0f, 800.0f}, {0.5f, 0.5f}, {0.0f, -10.0f}, {330.0f, 400.0f}, {24.0f, 0.0f}, 4);
        AddStoreCard(*grid);
        panel->WeaponParent = grid;
    });
}

}  // namespace content
