/*
 * Registers the template of a dialog with a header above a recycling list. The list is given
 * BuildRow as a function, so a row's look is defined once and the list decides when to make one.
 * BuildRow calls AddTrack twice and copies the returned pointers into the free and high fields of
 * the row component; AddHeader fills the panel's own fields in the same way. The column heads
 * repeat the tracks' x offsets by hand, so moving a track means moving its head too.
 */
#include "content/arsenal/ArsenalPanels.h"
#include "content/panels/CloseButton.h"
#include "content/panels/DialogParts.h"
#include "content/panels/MenuPanels.h"
#include "content/ui/Layout.h"
#include "content/ui/ScrollList.h"
#include "content/ui/UISprites.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingListItem.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/arsenal/PaintItem.h"
#include "game/menus/progression/LevelPermit.h"
#include "game/menus/progression/UILevelPermitPanel.h"

namespace content {

namespace {
using engine::Color;
using engine::SceneObject;

// Used for the row, its background and the list's width. The track offsets are fitted to it: the
// right track ends at 420 + 250 = 670, within the half width of 700.
constexpr engine::Vector2 RowSize{1400.0f, 150.0f};
const Color Gold{1.0f, 0.85f, 0.3f, 1.0f};
const Color Plate{0.12f, 0.14f, 0.18f, 0.95f};

// Carries one track's views from AddTrack to BuildRow, which sorts them into separate fields for
// each track. The pointers are borrowed; the objects hang in the row's tree.
struct TrackViews
{
    engine::Image* icon;
    engine::Text* count;
    SceneObject* cardFrame;
    SceneObject* open;
    SceneObject* close;
    SceneObject* slot;
};

// One track's reward slot: the card frame behind the icon, the amount, and the claim button over its closed look.
TrackViews AddTrack(SceneObject& row, const char* name, float x, Color tint)
{
    TrackViews views{};
    SceneObject* slot = AddRoundedImage(row, name, {500.0f, 134.0f}, {x, 0.0f}, tint)->GetSceneObject();
    views.slot = slot;
    views.cardFrame =
        AddImage(*slot, "CardImg", {150.0f, 126.0f}, Color::White(), AtlasSprite("OtherAtlas", "CardFace"))
            ->GetSceneObject();
    Place(views.cardFrame, {0.0f, 0.5f}, {12.0f, 0.0f});
    views.icon = AddImage(*slot, "Reward", {130.0f, 130.0f});
    views.icon->raycastTarget = false;
    // The icon shares the card frame's centre: 22 + 130 / 2 = 87, and 12 + 150 / 2 = 87. Change
    // one size and the other offset has to follow.
    Place(views.icon->GetSceneObject(), {0.0f, 0.5f}, {22.0f, 0.0f});
    views.count = AddLabel(*slot, "Count", {150.0f, 60.0f}, "", 40, Gold);
    // The frame ends at 12 + 150 = 162, so the amount starts just past it.
    Place(views.count->GetSceneObject(), {0.0f, 0.5f}, {170.0f, 0.0f});
    views.close =
        AddRoundedImage(*slot, "ButtonClose", {160.0f, 76.0f}, {}, Color{0.32f, 0.33f, 0.36f, 1.0f})->GetSceneObject();
    Localise(AddLabel(*views.close, "Text", {160.0f, 76.0f}, "CLAIM", 34, Color{0.6f, 0.6f, 0.63f, 1.0f}), "1260");
    Place(views.close, {1.0f, 0.5f}, {-14.0f, 0.0f});
    views.open =
        Localise(AddButton(*slot, "ButtonOpen", {160.0f, 76.0f}, AtlasSprite("OtherAtlas", "BtnYellow"), "CLAIM", 34),
                 "1260")
            ->GetSceneObject();
    // Same size and offset as the closed look and added after it, so the button covers it while
    // both are active. Hiding the button uncovers the grey one.
    Place(views.open, {1.0f, 0.5f}, {-14.0f, 0.0f});
    return views;
}

// Builds one row on a bare root. The rect comes first because the children are placed inside it.
// No level is known here, so the texts stay empty and nothing in the layout may depend on which
// row it will show.
void BuildRow(SceneObject& root)
{
    root.AddComponent<engine::RectTransform>()->SetSizeDelta(RowSize);
    root.AddComponent<engine::RecyclingListItem>();
    auto* row = root.AddComponent<game::LevelPermit>();
    AddRoundedImage(root, "Bg", RowSize, {}, Color{0.08f, 0.09f, 0.12f, 0.9f});
    row->_levelUP = AddLabel(root, "LevelUp", {240.0f, 60.0f}, "", 44, Gold);
    Place(row->_levelUP->GetSceneObject(), {0.0f, 0.5f}, {30.0f, 24.0f});
    engine::Image* track = AddImage(root, "ExpBg", {220.0f, 18.0f}, Color{0.2f, 0.22f, 0.26f, 1.0f});
    Place(track->GetSceneObject(), {0.0f, 0.5f}, {40.0f, -22.0f});
    // Lies exactly over its track. As a filled image it is cut off by its fill amount while the
    // rect keeps its size: 0.5 shows 110 of the 220 units and leaves the track visible beside it.
    row->_exp = AddImage(root, "Exp", {220.0f, 18.0f}, Gold, RoundedRectSprite());
    Place(row->_exp->GetSceneObject(), {0.0f, 0.5f}, {40.0f, -22.0f});
    row->_exp->type = engine::Image::Type::Filled;
    row->_exp->fillMethod = engine::Image::FillMethod::Horizontal;
    row->_levelDown = AddLabel(root, "LevelDown", {240.0f, 36.0f}, "", 24, Color{0.7f, 0.72f, 0.76f, 1.0f});
    Place(row->_levelDown->GetSceneObject(), {0.0f, 0.5f}, {30.0f, -50.0f});

    // Spans -380 to 120 around the row's middle. The high track spans 170 to 670, which leaves 50
    // between them and the left part of the row for the level texts.
    const TrackViews free = AddTrack(root, "Free", -130.0f, Plate);
    row->_freeReward = free.icon;
    row->_freeCountText = free.count;
    row->_freeCardImg = free.cardFrame;
    row->_freeButtonOpen = free.open;
    row->_freeButtonClose = free.close;
    // Only the free track has this badge. It is added after the track's own views, so it lies over
    // the corner of the card frame.
    SceneObject* ad = AddRoundedImage(*free.slot, "AdIcon", {64.0f, 36.0f}, {}, Gold)->GetSceneObject();
    Localise(AddLabel(*ad, "Text", {64.0f, 36.0f}, "AD", 26, Color{0.2f, 0.12f, 0.0f, 1.0f}), "1304");
    Place(ad, {0.0f, 1.0f}, {10.0f, -6.0f});
    row->_adIcon = ad;

    const TrackViews high = AddTrack(root, "High", 420.0f, Color{0.22f, 0.17f, 0.08f, 0.95f});
    row->_highReward = high.icon;
    // Takes the same centre as the reward icon, 41 + 92 / 2 = 87, so either can be shown in the
    // frame. It starts hidden, which leaves the icon as the default.
    row->_tattoItem = AddTattooSample(*high.slot, "TattoItem", {92.0f, 150.0f});
    Place(row->_tattoItem->GetSceneObject(), {0.0f, 0.5f}, {41.0f, 0.0f});
    row->_tattoItem->GetSceneObject()->SetActive(false);
    row->_highCountText = high.count;
    row->_highCardImg = high.cardFrame;
    row->_highButtonOpen = high.open;
    row->_highButtonClose = high.close;
}

// The column heads: the free track and the premium track in its locked look (with the offer's button) or its
// unlocked look.
void AddHeader(SceneObject& body, game::UILevelPermitPanel& panel)
{
    engine::Text* title = Localise(AddLabel(body, "Title", {600.0f, 70.0f}, "LEVEL PASS", 56, Gold), "1215");
    Place(title->GetSceneObject(), {0.0f, 1.0f}, {300.0f, -24.0f});
    engine::Text* free = Localise(AddLabel(body, "FreeHead", {500.0f, 60.0f}, "FREE", 40), "1282");
    Place(free->GetSceneObject(), {0.5f, 1.0f}, {-130.0f, -122.0f});
    // Both premium heads come from here with the same size and place, so they are two looks of one
    // head and only one should be active at a time. The x of 420 is the high track's; it matches
    // because list and body share a centre line.
    const auto plate = [&body](const char* name, Color colour, const char* text, const char* key, Color textColour) {
        SceneObject* head = AddImage(body, name, {500.0f, 70.0f}, colour, RoundedRectSprite())->GetSceneObject();
        Place(head, {0.5f, 1.0f}, {420.0f, -116.0f});
        Place(Localise(AddLabel(*head, "Text", {500.0f, 70.0f}, text, 38, textColour), key)->GetSceneObject(),
              {0.5f, 0.5f}, {});
        return head;
    };
    SceneObject* locked = plate("SeniorClose", Color{0.3f, 0.3f, 0.32f, 1.0f}, "PREMIUM (LOCKED)", "1320",
                                Color{0.8f, 0.8f, 0.82f, 1.0f});
    SceneObject* unlocked = plate("SeniorOpen", Gold, "PREMIUM", "1319", Color{0.2f, 0.12f, 0.0f, 1.0f});
    // The locked look is the starting state; the unlocked head would otherwise cover it, being
    // added later.
    unlocked->SetActive(false);
    panel._seniorClose = locked;
    panel._seniorOpen = unlocked;
    panel._buyButtonOpen = Localise(
        AddButton(body, "BuyButton", {300.0f, 84.0f}, AtlasSprite("OtherAtlas", "BtnYellow"), "UNLOCK", 40), "1321");
    // Its right edge is 150 in from the body's, which clears the close button's 30 + 80 = 110. Its
    // foot is at 20 + 84 = 104, above the premium head that starts at 116.
    Place(panel._buyButtonOpen->GetSceneObject(), {1.0f, 1.0f}, {-150.0f, -20.0f});
}
}  // namespace

// The level pass: the header with the premium offer, and the hundred-row reward list.
void RegisterLevelPermitPanel()
{
    engine::TemplateRegistry::Register("Prefabs/UI/Panel/UILevelPermitPanel", [](SceneObject& root) {
        FillParent(root);
        auto* panel = root.AddComponent<game::UILevelPermitPanel>();
        // The dialog's own title is left empty because AddHeader places one at the left.
        SceneObject* body = AddDialogBody(root, {1500.0f, 1000.0f}, "");
        // A little right, so that the screen's BACK at the top left stays off the frame on 16:9 screens.
        RectOf(*body)->SetAnchoredPosition({80.0f, 0.0f});
        panel->_panel = body;
        AddHeader(*body, *panel);
        // The list reaches 40 + 760 = 800 up the 1000 high body. The heads end 116 + 70 = 186 from
        // the top, so 14 units remain between them and the list.
        engine::RecyclingListView* list =
            AddVerticalList(*body, "RankRewardList", {RowSize.x, 760.0f}, {"RankReward_List", "", BuildRow, 12.0f});
        Place(list->GetSceneObject(), {0.5f, 0.0f}, {0.0f, 40.0f});
        panel->_rankReward_List = list;
        engine::Button* close =
            AddButton(*body, "Close", {80.0f, 80.0f}, AtlasSprite("OtherAtlas", "BtnBlue"), "X", 44);
        Place(close->GetSceneObject(), {1.0f, 1.0f}, {-30.0f, -24.0f});
        // This button belongs to the dialog and is passed on through a field, while the one added
        // below hangs on the root and is given the panel itself.
        panel->_closeButton = close;
        AddCloseButton(root, *panel, {40.0f, -40.0f});
    });
}

}  // namespace content
