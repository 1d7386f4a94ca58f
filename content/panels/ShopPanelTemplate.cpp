/*
 * Registers a builder for the shop tab under its prefab path; the objects are created when that
 * builder runs on a root. It adds the panel component, then a scrolled grid, then a single offer
 * card, and leaves pointers to the card and its grid in the panel. The texts start empty and the
 * icon is given no sprite, so what a card shows has to come through the fields filled here.
 */
#include "content/arsenal/ArsenalParts.h"
#include "content/panels/MenuPanels.h"
#include "content/ui/Layout.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/progression/UIShopPanel.h"

namespace content {

namespace {
using engine::Color;
using engine::SceneObject;

const Color Gold{1.0f, 0.85f, 0.3f, 1.0f};
const Color ButtonText{0.2f, 0.12f, 0.0f, 1.0f};

// The row of bonus badges at the card's top left; the card copies the first badge when it needs a second.
void AddBadges(SceneObject& card, game::ShopItem& item)
{
    SceneObject* badges = AddRectChild(card, "DiscountParent", {200.0f, 84.0f});
    // The name label reaches 12 + 48 = 60 units below the card's top, so the row, starting at 62,
    // clears it.
    Place(badges, {0.0f, 1.0f}, {8.0f, -62.0f});
    LineUpChildren(*badges, false, 6.0f);
    item.DiscountParent = badges;
    item.image_Discount = AddImage(*badges, "Discount", {84.0f, 84.0f});
    item.image_Discount->raycastTarget = false;
    // The badge starts hidden, so a fresh card shows none until code switches it on through
    // image_Discount.
    item.image_Discount->GetSceneObject()->SetActive(false);
}

// One offer card: name, icon, amount, badges and the buy button with its price.
void AddShopCard(SceneObject& grid, game::UIShopPanel& panel)
{
    SceneObject* card = AddImage(grid, "ShopItem", {330.0f, 380.0f}, Color{0.16f, 0.18f, 0.22f, 0.95f},
                                 AtlasSprite("OtherAtlas", "PanelDark"))
                            ->GetSceneObject();
    auto* item = card->AddComponent<game::ShopItem>();
    item->text_Name = AddLabel(*card, "Name", {300.0f, 48.0f}, "", 34, Gold);
    Place(item->text_Name->GetSceneObject(), {0.5f, 1.0f}, {0.0f, -12.0f});
    item->text_Discount = AddLabel(*card, "Discount", {120.0f, 40.0f}, "", 28, Gold);
    Place(item->text_Discount->GetSceneObject(), {1.0f, 1.0f}, {-8.0f, -60.0f});
    item->image_Icon = AddImage(*card, "Icon", {128.0f, 128.0f});
    Place(item->image_Icon->GetSceneObject(), {0.5f, 0.5f}, {0.0f, 30.0f});
    item->text_Num = AddLabel(*card, "Num", {300.0f, 50.0f}, "", 40);
    Place(item->text_Num->GetSceneObject(), {0.5f, 0.0f}, {0.0f, 110.0f});
    AddBadges(*card, *item);

    item->btn_Buy = AddButton(*card, "Buy", {260.0f, 80.0f}, AtlasSprite("OtherAtlas", "BtnYellow"));
    Place(item->btn_Buy->GetSceneObject(), {0.5f, 0.0f}, {0.0f, 18.0f});
    SceneObject& button = *item->btn_Buy->GetSceneObject();
    engine::Image* goldMark =
        AddImage(button, "Gold", {48.0f, 48.0f}, Color::White(), AtlasSprite("OtherAtlas", "Icon_Gold1"));
    Place(goldMark->GetSceneObject(), {0.0f, 0.5f}, {18.0f, 0.0f});
    item->_goldImg = goldMark->GetSceneObject();
    item->text_Money = AddLabel(button, "Price", {200.0f, 70.0f}, "", 36, ButtonText);
    // Shifted 20 right of centre to leave room for the gold mark near the button's left edge,
    // which covers 18 to 66.
    Place(item->text_Money->GetSceneObject(), {0.5f, 0.5f}, {20.0f, 0.0f});
    panel.shopItem = item;
}
}  // namespace

// The shop tab between the frame's bars and button columns: a four-column grid of offer cards.
void RegisterShopPanel()
{
    engine::TemplateRegistry::Register("Prefabs/UI/Panel/UIShopPanel", [](SceneObject& root) {
        FillParent(root);
        auto* panel = root.AddComponent<game::UIShopPanel>();
        // The cell size repeats the card's 330 by 380, so change both together. Four columns take
        // 4 * 330 + 3 * 24 = 1392 of the 1420 width, and two rows take 2 * 380 + 20 = 780 of the
        // 800 height.
        SceneObject* grid =
            AddScrolledGrid(root, {1420.0f, 800.0f}, {0.5f, 0.5f}, {0.0f, -10.0f}, {330.0f, 380.0f}, {24.0f, 20.0f}, 4);
        AddShopCard(*grid, *panel);
        panel->ItemParent = grid;
    });
}

}  // namespace content
