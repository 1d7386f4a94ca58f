/*
 * Builds the arsenal screen: the main weapon in a left column, the gun cards in a right one, and a
 * tattoo page that lies over the cards. The registered builder puts UIWeaponPanel on the root and
 * passes it to the helpers, which make their objects and store in it the ones it works with. The
 * calls run from back to front, since later siblings are drawn on top. One card and one stat row
 * are made here as samples for their containers. Back closes the panel through a checked
 * reference.
 */
#include "content/arsenal/ArsenalParts.h"
#include "content/arsenal/ArsenalPanels.h"
#include "content/ui/Layout.h"
#include "content/ui/ScrollList.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/render/Light.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/menus/arsenal/UIWeaponPanel.h"

namespace content {

namespace {
using engine::Color;
using engine::SceneObject;

const Color Gold{1.0f, 0.85f, 0.3f, 1.0f};
const Color Grey{0.7f, 0.72f, 0.76f, 1.0f};
// The two columns fill the height under the title and BACK; at 1080 they are 860 high.
constexpr float ColumnTop = 150.0f;
// With ColumnTop this also gives the columns' vertical offset: their middle lies (70 - 150) / 2 =
// -40 from the screen's middle, the -40 passed when they are placed. Change these margins and that
// number has to follow.
constexpr float ColumnBottom = 70.0f;
constexpr float ColumnHeight = 1080.0f - ColumnTop - ColumnBottom;
// Indexed by the stat bar's number in AddWeaponCard, so it needs at least as many colours as that
// loop has turns.
constexpr Color StatColors[] = {
    {0.93f, 0.33f, 0.24f, 1.0f}, {0.98f, 0.75f, 0.18f, 1.0f}, {0.25f, 0.60f, 0.95f, 1.0f}, {0.30f, 0.78f, 0.36f, 1.0f}};

// A plain coloured image placed on the card, returned as its object so that the caller can store
// it in a field of the item.
SceneObject* Marker(SceneObject& card, const char* name, engine::Vector2 size, Color color, engine::Vector2 anchor,
                    engine::Vector2 at)
{
    SceneObject* mark = AddImage(card, name, size, color)->GetSceneObject();
    Place(mark, anchor, at);
    return mark;
}

// One gun card: backdrops, icon, name, level, price with its buy button, four stat bars and the gun-card bar.
void AddWeaponCard(SceneObject& grid)
{
    SceneObject* card = AddImage(grid, "WeaponItem", {430.0f, 250.0f}, Color{0.16f, 0.18f, 0.22f, 0.95f},
                                 AtlasSprite("OtherAtlas", "PanelDark"))
                            ->GetSceneObject();
    auto* item = card->AddComponent<game::WeaponItem>();
    // Covers the whole card but is made before the icon and the texts, so it darkens the
    // background and not them.
    item->unknowBg = Marker(*card, "UnknowBg", {430.0f, 250.0f}, Color{0.0f, 0.0f, 0.0f, 0.45f}, {0.5f, 0.5f}, {});
    // Has the icon's size and place and is made before it, so it shows behind the icon.
    item->newBg =
        Marker(*card, "NewBg", {200.0f, 110.0f}, Color{0.3f, 0.32f, 0.36f, 1.0f}, {0.0f, 1.0f}, {16.0f, -50.0f});
    engine::Image* icon = AddImage(*card, "WeaponIcon", {200.0f, 110.0f});
    Place(icon->GetSceneObject(), {0.0f, 1.0f}, {16.0f, -50.0f});
    item->weaponIcon = icon;
    // Texts that differ from gun to gun start empty; the item keeps pointers to them.
    item->text_Name =
        AddLabel(*card, "Name", {280.0f, 40.0f}, "", 30, Color::White(), engine::Text::TextAnchor::MiddleLeft);
    Place(item->text_Name->GetSceneObject(), {0.0f, 1.0f}, {16.0f, -8.0f});
    item->text_Level = AddLabel(*card, "Level", {120.0f, 40.0f}, "", 28, Gold, engine::Text::TextAnchor::MiddleRight);
    Place(item->text_Level->GetSceneObject(), {1.0f, 1.0f}, {-16.0f, -8.0f});

    SceneObject* bars = AddRectChild(*card, "PropParent", {180.0f, 110.0f});
    Place(bars, {1.0f, 1.0f}, {-16.0f, -54.0f});
    for (int i = 0; i < 4; ++i) {
        SceneObject* line = AddRectChild(*bars, "Prop" + std::to_string(i), {180.0f, 20.0f});
        Place(line, {0.5f, 1.0f}, {0.0f, -28.0f * static_cast<float>(i)});
        AddBar(*line, "Slider", {180.0f, 14.0f}, StatColors[i]);
    }
    item->PropParent = bars;

    item->slider_Card = AddBar(*card, "CardBar", {260.0f, 26.0f}, Color{0.36f, 0.8f, 0.36f, 1.0f});
    Place(item->slider_Card->GetSceneObject(), {0.0f, 0.0f}, {16.0f, 22.0f});
    // A child of the bar, so the number moves and hides together with it.
    item->text_Cardnum = AddLabel(*item->slider_Card->GetSceneObject(), "CardNum", {260.0f, 26.0f}, "", 22);
    Place(item->text_Cardnum->GetSceneObject(), {0.5f, 0.5f}, {});
    // Lies over the card bar and sticks out a little on all sides: it starts 4 further left and 4
    // lower, and is 10 wider and 8 higher.
    item->scanLight =
        Marker(*card, "ScanLight", {270.0f, 34.0f}, Color{1.0f, 1.0f, 0.6f, 0.35f}, {0.0f, 0.0f}, {12.0f, 18.0f});
    item->Activated =
        Marker(*card, "Activated", {150.0f, 4.0f}, Color{0.36f, 0.9f, 0.36f, 1.0f}, {1.0f, 0.0f}, {-12.0f, 6.0f});
    // The card leaves the buttons only the strip under the stat bars: each takes a thumb over a wider area.
    item->btn_Select =
        Localise(AddButton(*card, "Select", {130.0f, 64.0f}, AtlasSprite("OtherAtlas", "BtnBlue"), "USE", 28), "1257");
    Place(item->btn_Select->GetSceneObject(), {1.0f, 0.0f}, {-20.0f, 12.0f});
    // Widens 130 by 64 to 160 by 96, about 15 more on each side, without changing the look.
    WidenHitArea(*item->btn_Select, {160.0f, 96.0f});
    // Sits in the same corner as Select and is made later, so it covers Select wherever both are
    // active.
    item->btn_Buy = AddButton(*card, "Buy", {150.0f, 66.0f}, AtlasSprite("OtherAtlas", "BtnYellow"), "", 26);
    Place(item->btn_Buy->GetSceneObject(), {1.0f, 0.0f}, {-12.0f, 12.0f});
    item->text_Money =
        AddLabel(*item->btn_Buy->GetSceneObject(), "Price", {150.0f, 66.0f}, "", 30, Color{0.2f, 0.12f, 0.0f, 1.0f});
    Place(item->text_Money->GetSceneObject(), {0.5f, 0.5f}, {});
    WidenHitArea(*item->btn_Buy, {170.0f, 96.0f});
    // The button above already has the name Select; a different name keeps the two apart in a
    // lookup by name.
    item->image_Select = Marker(*card, "Select Mark", {430.0f, 6.0f}, Gold, {0.5f, 1.0f}, {});
}

// The card list on the right: a two-column grid.
void AddCardList(SceneObject& root, game::UIWeaponPanel& panel)
{
    // Two cells of 430 take 860 of the 900, which leaves 40 for the gaps.
    SceneObject* grid = AddScrolledGrid(root, {900.0f, ColumnHeight}, {1.0f, 0.5f}, {-40.0f, -40.0f}, {430.0f, 250.0f},
                                        {20.0f, 0.0f}, 2);
    // The grid is the content that scrolls, so it is its parent, the view, that has to follow the
    // screen's height.
    FillHeight(*grid->GetTransform()->GetParent()->GetSceneObject(), ColumnTop, ColumnBottom);
    // A single card is made; the panel gets the grid that holds it.
    AddWeaponCard(*grid);
    panel.WeaponParent = grid;
}

// One offset slider of the tattoo: a label and a track from -0.5 to 0.5 filled up to the offset.
engine::Slider* AddOffsetSlider(SceneObject& page, const char* name, float y)
{
    // The slider takes the plain name, so the label gets a suffix. Both hang from the page's lower
    // left corner, with y as the label's bottom edge.
    engine::Text* label = AddLabel(page, std::string(name) + "Label", {60.0f, 50.0f}, name, 32, Grey);
    Place(label->GetSceneObject(), {0.0f, 0.0f}, {30.0f, y});
    engine::Slider* slider = AddBar(page, name, {440.0f, 26.0f}, Gold);
    // The 12 centres the track on its label: (50 - 26) / 2.
    Place(slider->GetSceneObject(), {0.0f, 0.0f}, {100.0f, y + 12.0f});
    // The track has to take drags, unlike the bars on the cards, which get no such line.
    slider->interactable = true;
    // The track's middle is at y + 25, so an area 80 high spans y - 15 to y + 65: 0 to 80 for the
    // slider at 15 and 80 to 160 for the one at 95. They meet without overlapping, and the list
    // begins at 160.
    WidenHitArea(*slider, {440.0f, 80.0f});
    // The range is set before the value, so that 0 falls in the middle of it and the bar starts
    // half filled. Setting the value without notice calls no listeners.
    slider->SetMinValue(-0.5f);
    slider->SetMaxValue(0.5f);
    slider->SetValueWithoutNotify(0.0f);
    return slider;
}

// The tattoo page over the card list: the owned tattoos, the two offset sliders and the close button.
void AddPaintPage(SceneObject& root, game::UIWeaponPanel& panel)
{
    // Opaque and made after the card list, so the cards don't show through while the page is open.
    SceneObject* page =
        AddImage(root, "PaintingPage", {900.0f, ColumnHeight}, Color{0.06f, 0.07f, 0.09f, 1.0f})->GetSceneObject();
    Place(page, {1.0f, 0.5f}, {-40.0f, -40.0f});
    FillHeight(*page, ColumnTop, ColumnBottom);
    Localise(AddLabel(*page, "Title", {500.0f, 60.0f}, "TATTOOS", 48, Gold, engine::Text::TextAnchor::MiddleLeft),
             "1345");
    // The label's pointer isn't kept, so it is found again by the name given just above.
    Place(page->GetTransform()->Find("Title")->GetSceneObject(), {0.0f, 1.0f}, {30.0f, -14.0f});
    engine::RecyclingListView* list =
        AddVerticalList(*page, "PaintList", {600.0f, 620.0f}, {"PaintItem", std::string(PaintItemPath), {}, 12.0f});
    Place(list->GetSceneObject(), {0.5f, 1.0f}, {0.0f, -80.0f});
    // These margins are measured inside the page: 80 for the title and 160 for the two sliders. In
    // a page 860 high they leave 620, the height the list was made with.
    FillHeight(*list->GetSceneObject(), 80.0f, 160.0f);
    panel.paintListView = list;
    // 80 apart under the list, so that each slider's track takes a thumb without reaching the other's or the list.
    panel.XSlider = AddOffsetSlider(*page, "X", 95.0f);
    panel.YSlider = AddOffsetSlider(*page, "Y", 15.0f);
    panel.btn_PaintClose =
        Localise(AddButton(*page, "Close", {200.0f, 90.0f}, AtlasSprite("OtherAtlas", "BtnBlue"), "DONE", 36), "1346");
    Place(panel.btn_PaintClose->GetSceneObject(), {1.0f, 0.0f}, {-30.0f, 24.0f});
    // Hidden until opened; the panel holds the page through PaintingPage.
    page->SetActive(false);
    panel.PaintingPage = page;
}

// Where the previews stand, with the light that shines on the shown one between its icon renders.
SceneObject* AddPreviewParent(SceneObject& root)
{
    game::Weapon3DItem::NameLayer();
    SceneObject* parent = SceneObject::Create("Weapon3DParent");
    parent->GetTransform()->SetParent(root.GetTransform(), false);
    // Layers are set one by one on the parent and on the light; objects put here later don't take
    // it over from the parent by this.
    parent->SetLayer(game::Weapon3DItem::Layer);
    SceneObject* lightObject = SceneObject::Create("Directional Light");
    lightObject->GetTransform()->SetParent(parent->GetTransform(), false);
    lightObject->GetTransform()->SetLocalEulerAngles({40.0f, 60.0f, 0.0f});
    lightObject->SetLayer(game::Weapon3DItem::Layer);
    auto* light = lightObject->AddComponent<engine::Light>();
    light->intensity = 1.0f;
    // Restricts the light to the preview layer, so it doesn't shine on objects of other layers.
    light->cullingMask = 1 << game::Weapon3DItem::Layer;
    return parent;
}

// The main weapon on the left: name, stars, level, the four stat rows and the upgrade button with its cost.
void AddMainWeaponView(SceneObject& root, game::UIWeaponPanel& panel)
{
    SceneObject* view = AddImage(root, "MainWeapon", {860.0f, ColumnHeight}, Color{0.1f, 0.11f, 0.14f, 0.9f},
                                 AtlasSprite("OtherAtlas", "PanelDark"))
                            ->GetSceneObject();
    Place(view, {0.0f, 0.5f}, {40.0f, -40.0f});
    // Shares the margins of the card list and the tattoo page, so the columns line up at any
    // screen height.
    FillHeight(*view, ColumnTop, ColumnBottom);
    panel.text_Name = AddLabel(*view, "Name", {600.0f, 70.0f}, "", 56, Gold, engine::Text::TextAnchor::MiddleLeft);
    Place(panel.text_Name->GetSceneObject(), {0.0f, 1.0f}, {40.0f, -24.0f});
    Localise(AddLabel(*view, "LevelTag", {90.0f, 50.0f}, "LV.", 36, Grey), "1353");
    Place(view->GetTransform()->Find("LevelTag")->GetSceneObject(), {1.0f, 1.0f}, {-110.0f, -34.0f});
    panel.text_Level = AddLabel(*view, "Level", {90.0f, 60.0f}, "0", 48, Color::White());
    Place(panel.text_Level->GetSceneObject(), {1.0f, 1.0f}, {-30.0f, -30.0f});

    SceneObject* stars = AddRectChild(*view, "StarPool", {300.0f, 50.0f});
    Place(stars, {0.0f, 1.0f}, {40.0f, -100.0f});
    // Star0 to Star4 stand 56 apart from the left edge; the last one ends at 4 * 56 + 48 = 272,
    // inside the 300.
    for (int k = 0; k < 5; ++k) {
        engine::Image* star = AddImage(*stars, "Star" + std::to_string(k), {48.0f, 48.0f}, Color::White(),
                                       AtlasSprite("OtherAtlas", "Star"));
        Place(star->GetSceneObject(), {0.0f, 0.5f}, {56.0f * static_cast<float>(k), 0.0f});
    }
    panel.StarPool = stars;

    SceneObject* picture = AddRectChild(*view, "Weapon3DImage", {600.0f, 300.0f});
    Place(picture, {0.5f, 1.0f}, {0.0f, -140.0f});
    // A taller view moves the picture down into the middle of the room between the stars and the stat rows.
    PinTop(*picture, 140.0f, ColumnHeight, 0.3f);
    panel.Weapon3DImage = picture->AddComponent<engine::RawImage>();
    // Hangs under the panel's root and not in this view: the previews are 3D objects, and the view
    // shows them through the RawImage.
    panel.Weapon3DParent = AddPreviewParent(root);
    AddAttachmentSlots(*view, panel);

    // Four rows need 4 * 80 + 3 * 16 = 368, which fits the 380. The single column makes the layout
    // stack them.
    SceneObject* rows = AddRectChild(*view, "PropItemPool", {760.0f, 380.0f});
    Place(rows, {0.5f, 0.0f}, {0.0f, 170.0f});
    auto* rowLayout = rows->AddComponent<engine::GridLayoutGroup>();
    rowLayout->cellSize = {760.0f, 80.0f};
    rowLayout->spacing = {0.0f, 16.0f};
    rowLayout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    rowLayout->constraintCount = 1;
    // One row is made here, as the first child of the pool.
    AddStatRow(*rows, "PropItem");
    panel.PropItemPool = rows;

    panel.btn_Painting = Localise(
        AddButton(*view, "Painting", {200.0f, 80.0f}, AtlasSprite("OtherAtlas", "BtnBlue"), "TATTOO", 34), "1284");
    // Ends at 30 + 200 = 230. The upgrade button, 380 wide in the middle of 860, begins at 240, so
    // the two stay 10 apart.
    Place(panel.btn_Painting->GetSceneObject(), {0.0f, 0.0f}, {30.0f, 50.0f});

    // The button's own text stays empty because a title line and a cost line with a coin are added
    // as children.
    panel.btn_Upgrade = AddButton(*view, "Upgrade", {380.0f, 110.0f}, AtlasSprite("OtherAtlas", "BtnYellow"), "", 40);
    Place(panel.btn_Upgrade->GetSceneObject(), {0.5f, 0.0f}, {0.0f, 36.0f});
    Localise(AddLabel(*panel.btn_Upgrade->GetSceneObject(), "Title", {360.0f, 50.0f}, "UPGRADE", 38, InkOnYellow),
             "1246");
    Place(panel.btn_Upgrade->GetTransform()->Find("Title")->GetSceneObject(), {0.5f, 1.0f}, {0.0f, -6.0f});
    engine::Image* coin = AddImage(*panel.btn_Upgrade->GetSceneObject(), "Coin", {40.0f, 40.0f}, Color::White(),
                                   AtlasSprite("OtherAtlas", "Icon_money"));
    Place(coin->GetSceneObject(), {0.5f, 0.0f}, {-90.0f, 10.0f});
    panel.text_Money = AddLabel(*panel.btn_Upgrade->GetSceneObject(), "Cost", {200.0f, 46.0f}, "", 34, InkOnYellow);
    Place(panel.text_Money->GetSceneObject(), {0.5f, 0.0f}, {20.0f, 8.0f});
}
}  // namespace

void RegisterWeaponPanel()
{
    engine::TemplateRegistry::Register("Prefabs/UI/Panel/UIWeaponPanel", [](SceneObject& root) {
        FillParent(root);
        auto* panel = root.AddComponent<game::UIWeaponPanel>();
        // Comes first so that everything else is drawn over it.
        AddBackdrop(root, Color{0.04f, 0.05f, 0.07f, 1.0f});
        Localise(AddLabel(root, "Title", {800.0f, 90.0f}, "ARSENAL", 64, Gold), "1208");
        Place(root.GetTransform()->Find("Title")->GetSceneObject(), {0.5f, 1.0f}, {0.0f, -20.0f});
        AddMainWeaponView(root, *panel);
        AddCardList(root, *panel);
        // Has to follow AddCardList, or the cards would be drawn over the tattoo page.
        AddPaintPage(root, *panel);
        AddAttachmentPage(root, *panel);
        engine::Button* back = Localise(
            AddButton(root, "Back", {220.0f, 90.0f}, AtlasSprite("OtherAtlas", "BtnBlue"), "BACK", 40), "1242");
        Place(back->GetSceneObject(), {0.0f, 1.0f}, {30.0f, -20.0f});
        // The listener keeps a Ref instead of the raw pointer and asks it at each click; if it
        // gives null, the click does nothing.
        const engine::Ref<game::UIWeaponPanel> self(panel);
        back->onClick.AddListener([self] {
            if (game::UIWeaponPanel* owner = self.Get()) owner->ClosePanel();
        });
    });
}

}  // namespace content
