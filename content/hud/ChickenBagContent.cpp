/*
 * Builds the battle royale's bag and its list of bonuses into the HUD layer. ChickenBag puts a
 * CollectEquipUIMng on a stretched root, and the helpers fill that component's fields: the button
 * that opens the bag, the grid of slots, the pickup cards and the bag-full notice. The grid, the
 * cards and the notice start inactive, so they appear only when other code turns them on.
 * ChickenProps is independent of all this and ends in a ChickenPropManager on its own list.
 */
#include "content/arsenal/GearPanels.h"
#include "content/hud/BattleHUDPieces.h"
#include "content/hud/HudParts.h"
#include "content/ui/Layout.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/royale/ChickenBag.h"
#include "game/hud/royale/BagEquipItem.h"
#include "game/hud/royale/ChickenPropManager.h"
#include "game/hud/royale/CollectEquipUIMng.h"
#include "game/hud/royale/EquipTips.h"
#include "game/menus/arsenal/EquipItem.h"

#include <string>

namespace content::BattleHUDPieces {

namespace {

using engine::SceneObject;
using engine::Vector2;
namespace Parts = HudParts;

constexpr int Columns = 5;
// The pitch of the grid, not the size of a slot: slots are 8 smaller, which leaves a gap of 8
// between them.
constexpr float Cell = 112.0f;
constexpr engine::Color SlotColor{0.15f, 0.17f, 0.2f, 0.9f};

// A press on the object calls `action` on the component, found again through a handle so a copy calls its own.
template <class T, class F>
engine::Button* Pressable(SceneObject& object, T& component, F action)
{
    auto* button = object.AddComponent<engine::Button>();
    // An object without an image still gets its button, but then there is no graphic here for
    // presses to land on.
    if (auto* image = object.GetComponent<engine::Image>()) {
        image->raycastTarget = true;
        button->targetGraphic = image;
    }
    const engine::Ref<T> target(&component);
    button->onClick.AddListener([target, action] {
        if (T* t = target.Get()) (t->*action)();
    });
    return button;
}

void Slot(SceneObject& content, int index)
{
    SceneObject* slot =
        AddImage(content, "Slot" + std::to_string(index), {Cell - 8.0f, Cell - 8.0f}, SlotColor)->GetSceneObject();
    // Centres the grid on its parent: 2.0 is the middle of five columns and 1.5 the middle of four
    // rows, so both must change with the grid's shape. Slot 0 goes to (-224, 168); slot 7 is
    // column 2 of row 1 and goes to (0, 56).
    const float x = (float(index % Columns) - 2.0f) * Cell;
    const float y = -(float(index / Columns) - 1.5f) * Cell;
    RectOf(*slot)->SetAnchoredPosition({x, y});
    auto* item = slot->AddComponent<game::BagEquipItem>();
    Pressable(*slot, *item, &game::BagEquipItem::ThisClick);
    // If no card can be made the slot stays usable as a button, only without an item view.
    if (SceneObject* view = engine::Instantiate(EquipItemPath, slot->GetTransform())) {
        view->GetTransform()->SetLocalScale(engine::Vector3::One() * 0.68f);
        item->_equipItem = view->GetComponent<game::EquipItem>();
        view->SetActive(false);
    }
    // At 110 against the slot's 104 the mark sticks out by 3 on each side. It is added after the
    // card and so draws over it, which is why it is translucent.
    engine::Image* mark = AddImage(*slot, "Select", {Cell - 2.0f, Cell - 2.0f}, {1.0f, 0.85f, 0.3f, 0.45f});
    // Otherwise the mark would take the taps meant for the slot beneath it.
    mark->raycastTarget = false;
    mark->GetSceneObject()->SetActive(false);
    item->_select = mark->GetSceneObject();
}

void BagView(SceneObject& hud, game::CollectEquipUIMng& bag)
{
    // The grid is 560 by 448 and the box 590 by 558. With the content moved down by 30, that
    // leaves 25 below the grid and 85 above it for the caption and the drop button.
    SceneObject* view = Parts::Box(hud, "EquipBagScroll", {Columns * Cell + 30.0f, 4 * Cell + 110.0f}, {0.5f, 1.0f},
                                   {-190.0f, -150.0f}, 0.85f);
    bag._equipBagScroll = view;
    Localise(Parts::Label(*view, "Caption", {300.0f, 50.0f}, {-140.0f, 2.0f * Cell + 25.0f}, "BAG", 36, Parts::Gold),
             "1349");
    SceneObject* content = AddRectChild(*view, "Content", {Columns * Cell, 4 * Cell});
    RectOf(*content)->SetAnchoredPosition({0.0f, -30.0f});
    // One slot per place in the bag. The box has room for 5 by 4, so a capacity above 20 would
    // need more rows here and in Slot.
    for (int i = 0; i < game::ChickenBag::Capacity; ++i)
        Slot(*content, i);
    bag._equipBagContent = content->GetTransform();
    bag.btn_deleteEquip =
        Localise(AddButton(*view, "Delete", {190.0f, 80.0f}, AtlasSprite("OtherAtlas", "BtnBlue"), "DROP", 30), "1350");
    RectOf(*bag.btn_deleteEquip->GetSceneObject())->SetAnchoredPosition({180.0f, 2.0f * Cell + 15.0f});
    view->SetActive(false);
}

// A compact card: three of them fit between the move stick and the fire buttons of a 4:3 screen.
constexpr Vector2 TipSize{320.0f, 80.0f};
constexpr float TipSpacing = 8.0f;
// Sets only the height of the list; it does not limit how many cards can be added.
constexpr int TipsInView = 3;

// Builds a single card, left inactive and handed to the bag as its first one.
void TipCard(SceneObject& list, game::CollectEquipUIMng& bag)
{
    SceneObject* card = AddImage(list, "EquipTips", TipSize, SlotColor)->GetSceneObject();
    auto* tip = card->AddComponent<game::EquipTips>();
    Pressable(*card, *tip, &game::EquipTips::CollectItem);
    tip->image_Equip = AddImage(*card, "Icon", {70.0f, 70.0f});
    // The icon lets taps through, so that a press on it still reaches the card's button.
    tip->image_Equip->raycastTarget = false;
    RectOf(*tip->image_Equip->GetSceneObject())->SetAnchoredPosition({-115.0f, 0.0f});
    using Anchor = engine::Text::TextAnchor;
    tip->text_Name = AddLabel(*card, "Name", {210.0f, 40.0f}, "", 26, engine::Color::White(), Anchor::MiddleLeft);
    RectOf(*tip->text_Name->GetSceneObject())->SetAnchoredPosition({40.0f, 15.0f});
    tip->text_Prop = AddLabel(*card, "Prop", {210.0f, 36.0f}, "", 24, Parts::Green, Anchor::MiddleLeft);
    RectOf(*tip->text_Prop->GetSceneObject())->SetAnchoredPosition({40.0f, -17.0f});
    card->SetActive(false);
    bag._theFirstEquipTips = tip;
}

// Pickups underfoot, each a tap to take it: under the open bag, just left of the screen's middle and above the health
// bar, stacked up from the bottom, where neither the kill feed nor the right thumb's buttons reach on any screen.
void TipList(SceneObject& hud, game::CollectEquipUIMng& bag)
{
    // Three cards and the two gaps between them: 3 * 80 + 2 * 8 = 256.
    const float height = TipsInView * TipSize.y + (TipsInView - 1) * TipSpacing;
    SceneObject* list = AddRectChild(hud, "EquipTipsScroll", {TipSize.x, height});
    Place(list, {0.5f, 0.0f}, {-130.0f, 102.0f});
    auto* stack = list->AddComponent<engine::VerticalLayoutGroup>();
    stack->spacing = TipSpacing;
    stack->childAlignment = engine::TextAnchor::LowerCenter;
    // The group only places the cards. With control and expansion off, each keeps its own 320 by
    // 80.
    stack->childControlWidth = stack->childControlHeight = false;
    stack->childForceExpandWidth = stack->childForceExpandHeight = false;
    TipCard(*list, bag);
    list->SetActive(false);
    bag._equipTipsScroll = list;
}

void BagButton(SceneObject& hud, game::CollectEquipUIMng& bag)
{
    engine::Image* button =
        AddImage(hud, "EquipBagButton", {110.0f, 110.0f}, engine::Color::White(), AtlasSprite("OtherAtlas", "Box2"));
    Place(button->GetSceneObject(), {0.0f, 1.0f}, {320.0f, -24.0f});
    Pressable(*button->GetSceneObject(), bag, &game::CollectEquipUIMng::ShowOrHideBag);
    bag.btn_equipBag = button->GetSceneObject()->GetComponent<engine::Button>();
}

}  // namespace

void ChickenBag(SceneObject& hud)
{
    SceneObject* root = AddStretchedChild(hud, "CollectEquip");
    auto* bag = root->AddComponent<game::CollectEquipUIMng>();
    BagButton(*root, *bag);
    BagView(*root, *bag);
    TipList(*root, *bag);
    // Built last, so the notice draws over the bag and the cards.
    SceneObject* notice = Parts::Box(*root, "TipsNotEnough", {520.0f, 90.0f}, {0.5f, 0.5f}, {0.0f, 230.0f}, 0.9f);
    Localise(Parts::Label(*notice, "Text", {500.0f, 70.0f}, {0.0f, 0.0f}, "THE BAG IS FULL", 40, Parts::Red), "1227");
    notice->SetActive(false);
    bag->_tipsNotEnough = notice;
}

void ChickenProps(SceneObject& hud)
{
    // Each name serves both as the row's object name and as its sprite in the atlas. The loop
    // below runs to BonusRows, so this table must have at least that many entries.
    static constexpr const char* Icons[] = {"defense",   "health",     "agile",          "damage",
                                            "firepower", "ammunition", "criticalstrike", "accuracy"};
    SceneObject* list = AddRectChild(hud, "ChickenProp", {220.0f, 8 * 38.0f});
    Place(list, {0.0f, 1.0f}, {24.0f, -330.0f});
    for (int i = 0; i < game::ChickenPropManager::BonusRows; ++i) {
        // Rows are 34 tall at a pitch of 38, which leaves 4 between them: row 1 starts at -38 and
        // row 7 at -266, within the list's 304.
        SceneObject* row = Parts::Box(*list, Icons[i], {200.0f, 34.0f}, {0.0f, 1.0f}, {0.0f, -38.0f * float(i)}, 0.6f);
        engine::Image* icon =
            AddImage(*row, "Icon", {30.0f, 30.0f}, engine::Color::White(), AtlasSprite("OtherAtlas", Icons[i]));
        RectOf(*icon->GetSceneObject())->SetAnchoredPosition({-80.0f, 0.0f});
        Parts::Label(*row, "Value", {140.0f, 34.0f}, {20.0f, 0.0f}, "+0", 26, Parts::Green);
    }
    // Added after the loop, so the rows are already in place when the manager arrives.
    list->AddComponent<game::ChickenPropManager>();
}

}  // namespace content::BattleHUDPieces
