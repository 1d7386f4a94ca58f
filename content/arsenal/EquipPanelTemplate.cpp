/*
 * Registers the builder of the equipment screen: six body slots with stat rows on the left, a
 * recycled bag of cells on the right, and a hidden detail box and drag picture over both. The
 * builder creates the objects and stores them in UIEquipPanel, whose code does the rest. Bag cells
 * and body slots carry the same drag and drop components and are told apart by their tags. The
 * order of building matters, because later parts lie over earlier ones.
 */
#include "content/arsenal/ArsenalParts.h"
#include "content/arsenal/GearPanels.h"
#include "content/panels/CloseButton.h"
#include "content/ui/Bursts.h"
#include "content/ui/Layout.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RecyclingGridView.h"
#include "engine/ui/RecyclingListItem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "game/framework/ui/DragEdgeScroll.h"
#include "game/framework/ui/mTextAdd.h"
#include "game/menus/arsenal/Draggable.h"
#include "game/menus/arsenal/Droppable.h"
#include "game/menus/arsenal/EquipGrid.h"
#include "game/menus/arsenal/UIEquipPanel.h"

namespace content {

namespace {
using engine::Color;
using engine::SceneObject;
using game::EquipEnum;

const Color Gold{1.0f, 0.85f, 0.3f, 1.0f};
const Color Ink{0.16f, 0.09f, 0.0f, 1.0f};
const Color CellColor{0.14f, 0.16f, 0.2f, 1.0f};
// Shared by the cell builder, the grid's cellSize and the bag's width, so the cells fill their
// places exactly.
constexpr float Cell = 150.0f;
constexpr float CellGap = 14.0f;
// The body and the bag fill the height under the title and BACK; at 1080 they are 880 high.
constexpr float ColumnTop = 150.0f;
constexpr float ColumnBottom = 50.0f;
// The margins differ by 100, so a column centred on the screen has to sit 50 lower. That is the
// -50 used when the body and the bag are placed.
constexpr float ColumnHeight = 1080.0f - ColumnTop - ColumnBottom;
// This order decides both the place of each slot and the index of its dark picture. With three
// columns, the first three kinds form the upper row.
constexpr EquipEnum SlotKinds[] = {EquipEnum::Helmet,   EquipEnum::Glass, EquipEnum::BodyArmor,
                                   EquipEnum::Medicine, EquipEnum::Glove, EquipEnum::Shoe};

// One bag cell: the recycled root, and under it the cell proper that takes presses, drags and drops.
void BuildBagCell(SceneObject& root)
{
    root.AddComponent<engine::RectTransform>()->SetSizeDelta({Cell, Cell});
    root.AddComponent<engine::RecyclingListItem>();
    // EquipGrid sits on the recycled root, while the parts that react to the pointer sit on the
    // child below it.
    root.AddComponent<game::EquipGrid>();
    engine::Image* frame = AddImage(root, "Cell", {Cell, Cell}, CellColor, AtlasSprite("OtherAtlas", "PanelDark"));
    // Presses, drags and drops all arrive through this picture, so it must take the pointer. The
    // thin frame added last is decoration and lets it through.
    frame->raycastTarget = true;
    SceneObject* cell = frame->GetSceneObject();
    // The tag marks a bag cell; body slots get SlotTag instead. Code that receives a drop can tell
    // the two by it.
    cell->SetTag(game::Draggable::CellTag);
    cell->AddComponent<game::Draggable>();
    cell->AddComponent<game::Droppable>();
    AddImage(*cell, "Frame", {Cell - 8.0f, Cell - 8.0f}, Color{1.0f, 1.0f, 1.0f, 0.04f})->raycastTarget = false;
}

void AddBodySlot(SceneObject& pool, EquipEnum kind)
{
    // The slot is named after its kind, so it can also be found by that name. Its size of 180
    // matches the cell size of the layout that holds it.
    engine::Image* frame = AddImage(pool, std::string(game::EnumName(kind)), {180.0f, 180.0f}, CellColor,
                                    AtlasSprite("OtherAtlas", "PanelDark"));
    frame->raycastTarget = true;
    SceneObject* slot = frame->GetSceneObject();
    slot->SetTag(game::Draggable::SlotTag);
    engine::Image* tips = AddImage(*slot, "TipsImage", {130.0f, 130.0f}, Color{1.0f, 1.0f, 1.0f, 0.16f});
    tips->raycastTarget = false;
    tips->preserveAspect = true;
    engine::Image* light = AddImage(*slot, "LightTips", {180.0f, 180.0f}, Color{1.0f, 0.85f, 0.3f, 0.35f});
    light->raycastTarget = false;
    auto* draggable = slot->AddComponent<game::Draggable>();
    // Only body slots hand a tips picture to their Draggable; the bag's cells have none to give.
    draggable->_tips = tips->GetSceneObject();
    // Records which kind of equipment this slot stands for. The bag's cells leave the field at its
    // default.
    slot->AddComponent<game::Droppable>()->EquipEnum = kind;
}

// The body on the left: six slots in two rows of three over the four stat rows.
void AddBody(SceneObject& root, game::UIEquipPanel& panel)
{
    SceneObject* body = AddImage(root, "Body", {660.0f, ColumnHeight}, Color{0.1f, 0.11f, 0.14f, 0.9f},
                                 AtlasSprite("OtherAtlas", "PanelDark"))
                            ->GetSceneObject();
    // The body, 660 wide, spans -859 to -199, and the bag, 1018 wide and centred at 350, spans
    // -159 to 859. The pair is thus centred on the screen with 40 between them, so a change in
    // either width means new offsets for both.
    Place(body, {0.5f, 0.5f}, {-529.0f, -50.0f});
    FillHeight(*body, ColumnTop, ColumnBottom);
    // Exactly the room the slots need: 3 * 180 + 2 * 30 = 600 across and 2 * 180 + 30 = 390 down.
    SceneObject* pool = AddRectChild(*body, "LeftGridPool", {600.0f, 390.0f});
    Place(pool, {0.5f, 1.0f}, {0.0f, -30.0f});
    // A taller body moves the slots down to the middle of the room above the stat rows.
    PinTop(*pool, 30.0f, ColumnHeight, 0.7f);
    auto* layout = pool->AddComponent<engine::GridLayoutGroup>();
    layout->cellSize = {180.0f, 180.0f};
    layout->spacing = {30.0f, 30.0f};
    layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 3;
    for (EquipEnum kind : SlotKinds) {
        AddBodySlot(*pool, kind);
        // Added in the same pass as the slot, so LeftDark[i] belongs to the i-th child of the
        // pool. The sprite is the kind's name followed by "1".
        panel.LeftDark.push_back(AtlasSprite("EquipIconAtlas", std::string(game::EnumName(kind)) + "1"));
    }
    panel.LeftGridPool = pool;

    // Room for four rows of 80 with gaps of 18, which is 374 of the 380.
    SceneObject* rows = AddRectChild(*body, "InfoItemPool", {760.0f, 380.0f});
    Place(rows, {0.5f, 0.0f}, {0.0f, 20.0f});
    // The rows are scaled below, and scaling works around the pivot. With the pivot at the bottom,
    // the lower edge stays 20 above the body's edge instead of moving up.
    RectOf(*rows)->SetPivot({0.5f, 0.0f});
    // Stat rows are 760 wide, more than the body's 660. At 0.78 they come to about 593 and fit.
    rows->GetTransform()->SetLocalScale({0.78f, 0.78f, 1.0f});
    auto* rowLayout = rows->AddComponent<engine::GridLayoutGroup>();
    rowLayout->cellSize = {760.0f, 80.0f};
    rowLayout->spacing = {0.0f, 18.0f};
    rowLayout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    rowLayout->constraintCount = 1;
    // A single row is built here. The panel keeps it together with the pool that lays the rows
    // out.
    panel.propItem = AddStatRow(*rows, "PropItem")->GetComponent<game::PropItem>();
    panel.InfoItemPool = rows;
}

engine::Scrollbar* AddScrollbar(SceneObject& parent, float height)
{
    engine::Image* track = AddImage(parent, "Scrollbar", {16.0f, height}, Color{0.2f, 0.22f, 0.26f, 1.0f});
    Place(track->GetSceneObject(), {1.0f, 0.5f}, {-6.0f, 0.0f});
    // Splits what the column leaves over evenly between both ends: for a height of 860 that is
    // (880 - 860) / 2 = 10 each. This assumes the parent fills the column.
    FillHeight(*track->GetSceneObject(), (ColumnHeight - height) / 2.0f, (ColumnHeight - height) / 2.0f);
    SceneObject* handle = AddRectChild(*track->GetSceneObject(), "Handle", {16.0f, 100.0f});
    handle->AddComponent<engine::Image>()->color = Gold;
    auto* bar = track->GetSceneObject()->AddComponent<engine::Scrollbar>();
    bar->handleRect = RectOf(*handle);
    bar->direction = engine::Scrollbar::Direction::BottomToTop;
    return bar;
}

// The bag on the right: a recycling grid of cells in rows of six with its scrollbar.
void AddBag(SceneObject& root, game::UIEquipPanel& panel)
{
    // Six cells, five gaps and 48 more: 900 + 70 + 48 = 1018. The 48 is 16 of left padding plus 32
    // on the right, where the 16-wide scrollbar stands.
    constexpr float width = 6.0f * Cell + 5.0f * CellGap + 48.0f;
    SceneObject* view =
        AddImage(root, "Bag", {width, ColumnHeight}, Color{0.03f, 0.04f, 0.06f, 0.92f})->GetSceneObject();
    Place(view, {0.5f, 0.5f}, {350.0f, -50.0f});
    FillHeight(*view, ColumnTop, ColumnBottom);
    view->AddComponent<engine::RectMask2D>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    SceneObject* content = AddRectChild(*view, "Content", {0.0f, 0.0f});  // stretched across the view by the grid
    Place(content, {0.5f, 1.0f}, {0.0f, 0.0f});
    scroll->content = RectOf(*content);
    scroll->viewport = RectOf(*view);
    auto* grid = view->AddComponent<engine::RecyclingGridView>();
    // The template name comes from the panel class, so the name the panel asks for and the one
    // registered here cannot drift apart.
    grid->itemTemplates.push_back({game::UIEquipPanel::CellTemplateName, "", BuildBagCell});
    grid->columnCount = 6;
    grid->cellSize = {Cell, Cell};
    grid->spacing = {CellGap, CellGap};
    grid->paddingTop = 16.0f;
    grid->paddingLeft = 16.0f;
    engine::Scrollbar* bar = AddScrollbar(*view, 860.0f);
    // The same bar goes to the scroll rect, which links it to the scrolling, and to the panel,
    // which keeps it for its own use.
    scroll->SetVerticalScrollbar(bar);
    panel.scrollbar = bar;
    panel.bagGrid = grid;
    panel.bagEdgeScroll = view->AddComponent<game::DragEdgeScroll>();
    panel.bagEdgeScroll->scrollRect = scroll;
}

// Keyed labels get an mTextAdd because they show words looked up by key. Number labels are plain
// texts, and asking one of them for that component would find nothing.
engine::Text* AddBoxLabel(SceneObject& box, const char* name, engine::Vector2 at, bool keyed, Color color)
{
    engine::Text* text = AddLabel(box, name, {220.0f, 54.0f}, "", 36, color, engine::Text::TextAnchor::MiddleLeft);
    Place(text->GetSceneObject(), {0.0f, 1.0f}, at);
    if (keyed) text->GetSceneObject()->AddComponent<game::mTextAdd>();
    return text;
}

// The three buttons stand at -250, 0 and 250; being 220 wide, they leave gaps of 30. Callers pass
// an empty caption and add their own label, which the panel can then change.
engine::Button* AddBoxButton(SceneObject& box, const char* name, float x, const char* label)
{
    engine::Button* button = AddButton(box, name, {220.0f, 96.0f}, AtlasSprite("OtherAtlas", "BtnYellow"), label, 34);
    Place(button->GetSceneObject(), {0.5f, 0.0f}, {x, 36.0f});
    return button;
}

// The detail box over a dimmed screen: icon, base, bonus and total of the stat, and the three actions.
void AddDetailBox(SceneObject& root, game::UIEquipPanel& panel)
{
    // The dimming layer is the parent of the box, so the panel shows or hides both through this
    // one object.
    SceneObject* dim = AddStretchedChild(root, "EquipmentPanel");
    dim->AddComponent<engine::Image>()->color = Color{0.0f, 0.0f, 0.0f, 0.6f};
    SceneObject* box = AddImage(*dim, "Box", {800.0f, 560.0f}, Color{0.12f, 0.13f, 0.17f, 1.0f})->GetSceneObject();
    AddImage(*box, "Header", {800.0f, 8.0f}, Gold);
    Place(box->GetTransform()->Find("Header")->GetSceneObject(), {0.5f, 1.0f}, {});
    panel.EquipmentPanel = dim;
    panel.image_Equip = AddImage(*box, "Icon", {200.0f, 200.0f});
    panel.image_Equip->preserveAspect = true;
    // The burst is a child of the icon, so it follows when the icon is placed on the next line.
    panel._equipStrengthEffect = AddBurst(*panel.image_Equip->GetSceneObject(), "StrengthEffect", Gold, 0.8f);
    Place(panel.image_Equip->GetSceneObject(), {0.0f, 1.0f}, {50.0f, -60.0f});
    // AddBoxLabel returns the Text, but the panel wants the mTextAdd beside it, so the label must
    // be made as a keyed one.
    panel._initPropText = AddBoxLabel(*box, "InitProp", {290.0f, -70.0f}, true, Color::White())
                              ->GetSceneObject()
                              ->GetComponent<game::mTextAdd>();
    // Names start at x = 290 and numbers at 520, just past the 220-wide name labels. The lines are
    // 60 apart, and the bonus line in the middle has a number but no name.
    panel._InitNumText = AddBoxLabel(*box, "InitNum", {520.0f, -70.0f}, false, Color::White());
    panel._AddNumText = AddBoxLabel(*box, "AddNum", {520.0f, -130.0f}, false, Color{0.15f, 1.0f, 0.0f, 1.0f});
    panel._EndPropText =
        AddBoxLabel(*box, "EndProp", {290.0f, -190.0f}, true, Gold)->GetSceneObject()->GetComponent<game::mTextAdd>();
    panel._EndNumText = AddBoxLabel(*box, "EndNum", {520.0f, -190.0f}, false, Gold);

    panel.btn_Equip = AddBoxButton(*box, "Equip", -250.0f, "");
    // The panel holds this caption directly, so the same button can change its wording with the
    // state of the item.
    panel.text_Equip = AddLabel(*panel.btn_Equip->GetSceneObject(), "Label", {220.0f, 96.0f}, "", 36, Ink);
    Place(panel.text_Equip->GetSceneObject(), {0.5f, 0.5f}, {});

    panel.btn_Strength = AddBoxButton(*box, "Strength", 0.0f, "");
    AddImage(*panel.btn_Strength->GetSceneObject(), "Gold", {44.0f, 44.0f}, Color::White(),
             AtlasSprite("OtherAtlas", "Icon_Gold1"));
    Place(panel.btn_Strength->GetTransform()->Find("Gold")->GetSceneObject(), {0.0f, 0.5f}, {20.0f, 0.0f});
    // The "10" is only a starting text; the panel holds the label and can replace it with the real
    // price.
    panel.text_StrengthMoney = AddLabel(*panel.btn_Strength->GetSceneObject(), "Price", {150.0f, 90.0f}, "10", 36, Ink);
    Place(panel.text_StrengthMoney->GetSceneObject(), {1.0f, 0.5f}, {-10.0f, 0.0f});

    panel.btn_Sell = AddBoxButton(*box, "Sell", 250.0f, "");
    AddImage(*panel.btn_Sell->GetSceneObject(), "Money", {44.0f, 44.0f}, Color::White(),
             AtlasSprite("OtherAtlas", "Icon_money"));
    Place(panel.btn_Sell->GetTransform()->Find("Money")->GetSceneObject(), {0.0f, 0.5f}, {20.0f, 0.0f});
    panel.text_SellMoney = AddLabel(*panel.btn_Sell->GetSceneObject(), "Price", {150.0f, 90.0f}, "", 36, Ink);
    Place(panel.text_SellMoney->GetSceneObject(), {1.0f, 0.5f}, {-10.0f, 0.0f});

    panel.btn_CloseSmall = AddButton(*box, "Close", {80.0f, 80.0f}, AtlasSprite("OtherAtlas", "BtnBlue"), "X", 40);
    Place(panel.btn_CloseSmall->GetSceneObject(), {1.0f, 1.0f}, {-16.0f, -16.0f});
    // Hidden only after everything in it is built and stored, so the screen opens without the box.
    dim->SetActive(false);
}

// Follows the pointer while a card is dragged; it never takes the pointer, so the drop reaches the cell below.
void AddDragImage(SceneObject& root, game::UIEquipPanel& panel)
{
    engine::Image* image = AddImage(root, "Image_Drag", {120.0f, 120.0f});
    image->raycastTarget = false;
    image->preserveAspect = true;
    // Hidden until a drag needs it.
    image->GetSceneObject()->SetActive(false);
    panel.Image_Drag = image;
}
}  // namespace

void RegisterEquipPanel()
{
    engine::TemplateRegistry::Register("Prefabs/UI/Panel/UIEquipPanel", [](SceneObject& root) {
        FillParent(root);
        auto* panel = root.AddComponent<game::UIEquipPanel>();
        // The panel is given the path of the card's template, not a card, so RegisterEquipItem
        // must have run before the panel creates its first one.
        panel->equipItem = EquipItemPath;
        AddBackdrop(root, Color{0.04f, 0.05f, 0.07f, 1.0f});
        Localise(AddLabel(root, "Title", {800.0f, 90.0f}, "EQUIPMENT", 64, Gold), "1209");
        Place(root.GetTransform()->Find("Title")->GetSceneObject(), {0.5f, 1.0f}, {0.0f, -20.0f});
        AddBody(root, *panel);
        AddBag(root, *panel);
        AddCloseButton(root, *panel, {30.0f, -20.0f});
        // Comes after the body, the bag and the close button, so the dimmed screen covers them all
        // while the box is open.
        AddDetailBox(root, *panel);
        // Added last, so a dragged card is drawn over everything else in the panel.
        AddDragImage(root, *panel);
    });
}

}  // namespace content
