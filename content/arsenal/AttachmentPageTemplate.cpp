/*
 * Builds the attachment part of the weapon panel: four slots in the weapon's view and a hidden
 * page that lists the spares. Both entry points create the objects and store them in
 * UIWeaponPanel's fields, and no click handler is attached here. The bag's cells are not built up
 * front; the recycling grid is given a builder and makes cells from it. The slots are appended to
 * the panel's lists, so they should be added once per panel.
 */
#include "content/arsenal/ArsenalParts.h"
#include "content/ui/Layout.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RecyclingGridView.h"
#include "engine/ui/RecyclingListItem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/framework/ui/widgets/ImageFadeShow.h"
#include "game/menus/arsenal/UIWeaponPanel.h"
#include "game/menus/arsenal/WeaponEquipGrid.h"

namespace content {

namespace {
using engine::Color;
using engine::SceneObject;

// Used both for the cell the builder makes and for the grid's cellSize and width, so all three
// change together.
constexpr float Cell = 120.0f;
constexpr float CellGap = 10.0f;
const Color Gold{1.0f, 0.85f, 0.3f, 1.0f};

// One bag cell: a dark square, and the spare's view (icon, label, mark) hidden until the cell shows an attachment.
void BuildAttachmentCell(SceneObject& root)
{
    root.AddComponent<engine::RectTransform>()->SetSizeDelta({Cell, Cell});
    root.AddComponent<engine::RecyclingListItem>();
    root.AddComponent<engine::Image>()->color = Color{0.14f, 0.15f, 0.18f, 1.0f};
    auto* cell = root.AddComponent<game::WeaponEquipGrid>();
    engine::Button* button = AddButton(root, "Spare", {Cell, Cell}, nullptr);
    // The button's own picture is fully transparent: it stays as the area to press while the dark
    // square of the root shows through.
    button->GetSceneObject()->GetComponent<engine::Image>()->color = Color{0.0f, 0.0f, 0.0f, 0.0f};
    auto* spare = button->GetSceneObject()->AddComponent<game::WeaponEquipItem>();
    spare->btn_Select = button;
    spare->image_Select =
        AddImage(*button->GetSceneObject(), "Select", {Cell, Cell}, Color{1.0f, 0.85f, 0.3f, 0.35f})->GetSceneObject();
    spare->image_WeaponIcon = AddImage(*button->GetSceneObject(), "Icon", {84.0f, 84.0f});
    spare->image_WeaponIcon->preserveAspect = true;
    // The icon lets the pointer through, so a press on it reaches the button behind.
    spare->image_WeaponIcon->raycastTarget = false;
    Place(spare->image_WeaponIcon->GetSceneObject(), {0.5f, 1.0f}, {0.0f, -6.0f});
    spare->text_Content = AddLabel(*button->GetSceneObject(), "Label", {Cell, 30.0f}, "", 22);
    Place(spare->text_Content->GetSceneObject(), {0.5f, 0.0f}, {0.0f, 4.0f});
    // Links the two components, so code that holds the cell can reach the spare's view inside it.
    cell->weaponEquipItem = spare;
}

// The page's grid of spares, six to a row.
engine::RecyclingGridView* AddSpareGrid(SceneObject& page)
{
    // Six cells, five gaps and 16 of padding on each side: 720 + 50 + 32 = 802. The 6 here must
    // match columnCount below.
    constexpr float width = 6.0f * Cell + 5.0f * CellGap + 32.0f;
    SceneObject* view = AddImage(page, "Grid", {width, 600.0f}, Color{0.03f, 0.04f, 0.06f, 1.0f})->GetSceneObject();
    Place(view, {0.5f, 1.0f}, {0.0f, -100.0f});
    // In the box's design height of 860, keeping 100 free above and 160 below leaves 600, the
    // height given at creation. The space above holds the title and the space below the Sell and
    // Equip buttons.
    FillHeight(*view, 100.0f, 160.0f);
    view->AddComponent<engine::RectMask2D>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    // The content starts with no size, since the grid decides its extent from the cells.
    SceneObject* content = AddRectChild(*view, "Content", {0.0f, 0.0f});
    Place(content, {0.5f, 1.0f}, {0.0f, 0.0f});
    scroll->content = RectOf(*content);
    scroll->viewport = RectOf(*view);
    auto* grid = view->AddComponent<engine::RecyclingGridView>();
    grid->itemTemplates.push_back({"Grid", "", BuildAttachmentCell});
    grid->columnCount = 6;
    grid->cellSize = {Cell, Cell};
    grid->spacing = {CellGap, CellGap};
    grid->paddingTop = 16.0f;
    grid->paddingLeft = 16.0f;
    return grid;
}
}  // namespace

void AddAttachmentSlots(SceneObject& view, game::UIWeaponPanel& panel)
{
    for (int slot = 0; slot < 4; ++slot) {
        engine::Button* button = AddButton(view, "Slot" + std::to_string(slot), {80.0f, 80.0f}, nullptr);
        button->GetSceneObject()->GetComponent<engine::Image>()->color = Color{0.16f, 0.18f, 0.22f, 1.0f};
        // Slots run from left to right at x = 90, 180, 270 and 360: slot 0 gets 360 - 3 * 90 = 90.
        // Being 80 wide, they stand 10 apart.
        Place(button->GetSceneObject(), {0.5f, 0.5f}, {360.0f - static_cast<float>(3 - slot) * 90.0f, 290.0f});
        // The same place measured from the top: in a view 860 high, a centre 290 above the middle
        // puts the top edge of an 80-high slot at 430 - 290 - 40 = 100.
        PinTop(*button->GetSceneObject(), 100.0f, 860.0f, 0.0f);
        // Child 0: the empty look.
        AddLabel(*button->GetSceneObject(), "Empty", {80.0f, 80.0f}, "+", 48, Color{0.5f, 0.52f, 0.56f, 1.0f});
        engine::Image* image = AddImage(*button->GetSceneObject(), "Attachment", {64.0f, 64.0f});
        image->preserveAspect = true;
        image->raycastTarget = false;
        // The label is a child of the attachment picture, so it is hidden and shown together with
        // it.
        AddLabel(*image->GetSceneObject(), "Label", {90.0f, 26.0f}, "", 20);
        Place(image->GetSceneObject()->GetTransform()->Find("Label")->GetSceneObject(), {0.5f, 0.0f}, {0.0f, -30.0f});
        // Picture and hint both start hidden, so a new slot shows only its "+".
        image->GetSceneObject()->SetActive(false);
        engine::Image* hint =
            AddImage(*button->GetSceneObject(), "Hint", {80.0f, 80.0f}, Color{1.0f, 0.85f, 0.3f, 0.4f});
        hint->raycastTarget = false;
        hint->GetSceneObject()->AddComponent<game::ImageFadeShow>();
        hint->GetSceneObject()->SetActive(false);
        // Both lists grow in step, so index i in either one means slot i.
        panel.EquipButtons.push_back(button);
        panel.EquipImages.push_back(image);
    }
}

void AddAttachmentPage(SceneObject& root, game::UIWeaponPanel& panel)
{
    SceneObject* page = AddStretchedChild(root, "WeaponEquipPage");
    // Added before the box, so it lies behind it and gets only the presses that miss the box.
    // FillParent then stretches it beyond its starting size to cover the whole page.
    engine::Button* backdrop = AddButton(*page, "Backdrop", {1920.0f, 1080.0f}, nullptr);
    FillParent(*backdrop->GetSceneObject());
    backdrop->GetSceneObject()->GetComponent<engine::Image>()->color = Color{0.0f, 0.0f, 0.0f, 0.6f};
    panel.btn_EquipPageBack = backdrop;
    SceneObject* box = AddImage(*page, "Box", {860.0f, 860.0f}, Color{0.06f, 0.07f, 0.09f, 1.0f})->GetSceneObject();
    Place(box, {1.0f, 0.5f}, {-60.0f, -40.0f});
    // On a screen 1080 high, 1080 - 150 - 70 = 860, the box's own height, and the offset of -40
    // above is half the difference between the two margins.
    FillHeight(*box, 150.0f, 70.0f);
    Localise(AddLabel(*box, "Title", {600.0f, 70.0f}, "ATTACHMENTS", 48, Gold, engine::Text::TextAnchor::MiddleLeft),
             "1285");
    Place(box->GetTransform()->Find("Title")->GetSceneObject(), {0.0f, 1.0f}, {30.0f, -20.0f});
    panel._weaponEquipLoopGirdView = AddSpareGrid(*box);
    // Localise hands back the button it is given, so the call can wrap the creation and still fill
    // the field.
    panel.btn_Sell =
        Localise(AddButton(*box, "Sell", {240.0f, 90.0f}, AtlasSprite("OtherAtlas", "BtnBlue"), "SELL", 36), "1347");
    Place(panel.btn_Sell->GetSceneObject(), {0.0f, 0.0f}, {40.0f, 40.0f});
    panel.text_SellWeq = AddLabel(*box, "SellPrice", {200.0f, 60.0f}, "000", 36, Gold);
    Place(panel.text_SellWeq->GetSceneObject(), {0.0f, 0.0f}, {300.0f, 55.0f});
    panel.btn_Equip = Localise(
        AddButton(*box, "Equip", {240.0f, 90.0f}, AtlasSprite("OtherAtlas", "BtnYellow"), "EQUIP", 36), "1052");
    Place(panel.btn_Equip->GetSceneObject(), {1.0f, 0.0f}, {-40.0f, 40.0f});
    // Hidden once it is complete. The panel keeps the page object, so showing or hiding it takes
    // the backdrop and box along.
    page->SetActive(false);
    panel.WeaponEquipPage = page;
}

}  // namespace content
