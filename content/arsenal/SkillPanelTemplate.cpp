/*
 * Builds the skill tab's object tree: a frame, a row of slots in its upper half and a scrolling
 * list below. The root gets its UISkillPanel first, because the helpers store their finished parts
 * in it: AddSlot appends to skillSelectItems, and AddSkillList fills the list, entry and scroll
 * button fields. The order in which children are made matters too, since later siblings are drawn
 * over earlier ones. The selection, in-use and lock looks start hidden.
 */
#include "content/arsenal/GearPanels.h"
#include "content/ui/Bursts.h"
#include "content/ui/Layout.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/menus/arsenal/UISkillPanel.h"

#include <string>

namespace content {

namespace {
using engine::Color;
using engine::SceneObject;

const Color Gold{1.0f, 0.85f, 0.3f, 1.0f};
const Color Grey{0.7f, 0.72f, 0.76f, 1.0f};
const Color Ink{0.16f, 0.09f, 0.0f, 1.0f};
const Color Card{0.14f, 0.16f, 0.2f, 1.0f};
// Three slots at x -460, 0 and 460 leave gaps of 40 and reach from -670 to 670, exactly the 1340
// of their row. A wider slot needs new positions in RegisterSkillPanel as well.
constexpr engine::Vector2 SlotSize{420.0f, 330.0f};
// Used for the entry and for the grid's cells, so the two stay equal; the view's height follows
// from it too: 280 + 20 = 300.
constexpr engine::Vector2 EntrySize{220.0f, 280.0f};

// Colour and text are set on the label that AddTextChild returns; without a text argument the
// label starts empty.
engine::Text* AddText(SceneObject& parent, const char* name, engine::Vector2 size, engine::Vector2 at, int fontSize,
                      Color color, const char* text = "")
{
    engine::Text* label = AddTextChild(parent, name, size, at, fontSize);
    label->color = color;
    label->text = text;
    return label;
}

// A slot: the active mark, an empty look under its content, and the content: icon, name, level, the main stat
// and the upgrade button with its price.
void AddSlot(SceneObject& row, game::UISkillPanel& panel, float x)
{
    // The button's own object is the slot, so the click belongs to the whole 420 by 330 area and
    // the other parts hang off it.
    engine::Button* click =
        AddButton(row, "SkillSelectItem", SlotSize, AtlasSprite("OtherAtlas", "PanelDark"), {}, 36, Card);
    SceneObject* slot = click->GetSceneObject();
    RectOf(*slot)->SetAnchoredPosition({x, 0.0f});
    auto* item = slot->AddComponent<game::SkillSelectItem>();
    item->btn_Click = click;
    // Made before All, which then lies over it: hiding All uncovers the plus sign, and nothing has
    // to toggle this label.
    AddText(*slot, "Empty", {400.0f, 80.0f}, {0.0f, 0.0f}, 60, Grey, "+");
    SceneObject* all = AddStretchedChild(*slot, "All");
    all->AddComponent<engine::Image>()->color = Card;  // covers the empty look
    item->All = all;
    item->SkillIcon = AddImageChild(*all, "SkillIcon", {130.0f, 130.0f}, {-120.0f, 50.0f});
    item->SkillIcon->raycastTarget = false;
    item->_gradeUpEffect = AddBurst(*item->SkillIcon->GetSceneObject(), "GradeUpEffect", Gold, 0.8f);
    item->SkillName = AddText(*all, "SkillName", {230.0f, 50.0f}, {90.0f, 110.0f}, 36, Gold);
    item->SkillLevel = AddText(*all, "SkillLevel", {230.0f, 40.0f}, {90.0f, 64.0f}, 28, Color::White());
    item->text_CD = AddText(*all, "text_CD", {150.0f, 40.0f}, {50.0f, 16.0f}, 26, Grey);
    item->CDNum = AddText(*all, "CDNum", {90.0f, 40.0f}, {160.0f, 16.0f}, 30, Color::White());
    // A child of All, so the button and its price vanish together with the rest of the content
    // when All is hidden.
    item->btn_Upgrade = AddButton(*all, "Upgrade", {300.0f, 86.0f}, AtlasSprite("OtherAtlas", "BtnYellow"));
    RectOf(*item->btn_Upgrade->GetSceneObject())->SetAnchoredPosition({0.0f, -100.0f});
    AddImageChild(*item->btn_Upgrade->GetSceneObject(), "Coin", {44.0f, 44.0f}, {-100.0f, 0.0f})->sprite =
        AtlasSprite("OtherAtlas", "Icon_money");
    item->MoneyNum = AddText(*item->btn_Upgrade->GetSceneObject(), "MoneyNum", {180.0f, 70.0f}, {30.0f, 0.0f}, 36, Ink);
    // Hangs off the slot and not off All, so it can show on an empty slot too. It has to come
    // after All, whose card image would otherwise cover it.
    engine::Image* mark = AddImage(*slot, "Select", {SlotSize.x, 8.0f}, Gold);
    Place(mark->GetSceneObject(), {0.5f, 1.0f}, {});
    item->Select = mark->GetSceneObject();
    item->Select->SetActive(false);
    // The index follows the order of the AddSlot calls, which is left to right: x -460 gives 0, x
    // 0 gives 1 and x 460 gives 2.
    panel.skillSelectItems.emplace_back(item);
}

// The list's first entry, copied by the panel for every further skill.
void AddEntry(SceneObject& list)
{
    SceneObject* root =
        AddImage(list, "SkillItem", EntrySize, Card, AtlasSprite("OtherAtlas", "PanelDark"))->GetSceneObject();
    auto* item = root->AddComponent<game::SkillItem>();
    // Unlock and Lock are siblings under the root, so either can be toggled without the other.
    // Lock is made second and stretched, so it dims the whole entry when shown.
    SceneObject* unlock = AddStretchedChild(*root, "Unlock");
    item->Unlock = unlock;
    item->image_Icon = AddImageChild(*unlock, "Icon", {120.0f, 120.0f}, {0.0f, 50.0f});
    item->image_Icon->raycastTarget = false;
    item->text_Name = AddText(*unlock, "Name", {210.0f, 40.0f}, {0.0f, 122.0f}, 28, Gold);
    item->text_Level = AddText(*unlock, "Level", {210.0f, 36.0f}, {0.0f, -30.0f}, 26, Color::White());
    // Localise returns the button it was given, which is why it can wrap the creation.
    item->btn_Select = Localise(
        AddButton(*unlock, "Select", {196.0f, 80.0f}, AtlasSprite("OtherAtlas", "BtnBlue"), "SELECT", 28), "1256");
    RectOf(*item->btn_Select->GetSceneObject())->SetAnchoredPosition({0.0f, -96.0f});
    // Has the size and place of the Select button and is made after it, so it lies right over the
    // button once shown.
    SceneObject* equipped = AddImageChild(*unlock, "Equipment", {196.0f, 80.0f}, {0.0f, -96.0f})->GetSceneObject();
    equipped->GetComponent<engine::Image>()->color = Color{0.3f, 0.78f, 0.36f, 0.9f};
    Localise(AddText(*equipped, "Text", {196.0f, 80.0f}, {0.0f, 0.0f}, 28, Color::White(), "IN USE"), "1343");
    equipped->SetActive(false);
    item->Equipment = equipped;
    SceneObject* lock = AddStretchedChild(*root, "Lock");
    lock->AddComponent<engine::Image>()->color = Color{0.0f, 0.0f, 0.0f, 0.65f};
    AddImageChild(*lock, "Padlock", {90.0f, 90.0f}, {0.0f, 40.0f})->sprite = AtlasSprite("OtherAtlas", "RewardLock");
    item->text_LockText = AddText(*lock, "LockText", {210.0f, 50.0f}, {0.0f, -60.0f}, 28, Grey);
    lock->SetActive(false);
    item->Lock = lock;
}

// The skills in one scrolling row between the two scroll buttons.
void AddSkillList(SceneObject& root, game::UISkillPanel& panel)
{
    SceneObject* view =
        AddImage(root, "SkillScrollView", {1240.0f, EntrySize.y + 20.0f}, Color{0.03f, 0.04f, 0.06f, 0.9f})
            ->GetSceneObject();
    RectOf(*view)->SetAnchoredPosition({0.0f, -225.0f});
    view->AddComponent<engine::RectMask2D>();
    // The width starts at 0 because the ContentSizeFitter takes it from the grid's preferred
    // width.
    SceneObject* list = AddRectChild(*view, "SkillItemPool", {0.0f, EntrySize.y});
    auto* rect = RectOf(*list);
    // Left anchors and a left pivot let the list grow to the right from a fixed start, 10 inside
    // the view. Five entries need 5 * 220 + 4 * 22 = 1188 and fit the view's 1240; six need 1430
    // and scroll.
    rect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    rect->SetPivot({0.0f, 0.5f});
    rect->SetAnchoredPosition({10.0f, 0.0f});
    auto* layout = list->AddComponent<engine::GridLayoutGroup>();
    layout->cellSize = EntrySize;
    layout->spacing = {22.0f, 0.0f};
    layout->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
    layout->constraintCount = 1;
    list->AddComponent<engine::ContentSizeFitter>()->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->content = rect;
    scroll->viewport = RectOf(*view);
    scroll->vertical = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    AddEntry(*list);
    panel.SkillItemPool = list;
    // Takes child 0, so AddEntry must have run before this and its entry must stay the first child
    // of the list.
    panel.SkillItem = list->GetTransform()->GetChild(0)->GetSceneObject()->GetComponent<game::SkillItem>();
    panel._skillScrollView = scroll;
    // Between the list (1240 wide) and the frame's edge (1420 wide), so they stick out of neither.
    panel.LeftBtn = AddButton(root, "LeftBtn", {80.0f, 140.0f}, AtlasSprite("OtherAtlas", "BtnBlue"), "<", 56);
    // 80 wide around -665 covers -705 to -625, which leaves 5 to the frame's edge at -710 and 5 to
    // the list's at -620. RightBtn mirrors it.
    RectOf(*panel.LeftBtn->GetSceneObject())->SetAnchoredPosition({-665.0f, -225.0f});
    panel.RightBtn = AddButton(root, "RightBtn", {80.0f, 140.0f}, AtlasSprite("OtherAtlas", "BtnBlue"), ">", 56);
    RectOf(*panel.RightBtn->GetSceneObject())->SetAnchoredPosition({665.0f, -225.0f});
}
}  // namespace

// The skill tab between the frame's bars: the three battle slots over the list of every skill.
void RegisterSkillPanel()
{
    engine::TemplateRegistry::Register("Prefabs/UI/Panel/UISkillPanel", [](SceneObject& root) {
        FillParent(root);
        auto* panel = root.AddComponent<game::UISkillPanel>();
        // Made first so that the slots and the list are drawn over it.
        AddImage(root, "Frame", {1420.0f, 780.0f}, Color{0.04f, 0.05f, 0.07f, 0.88f});
        SceneObject* slots = AddRectChild(root, "SkillSelectItems", {1340.0f, SlotSize.y});
        RectOf(*slots)->SetAnchoredPosition({0.0f, 160.0f});
        for (float x : {-460.0f, 0.0f, 460.0f})
            AddSlot(*slots, *panel, x);
        AddSkillList(root, *panel);
    });
}

}  // namespace content
