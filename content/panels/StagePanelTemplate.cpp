/*
 * Registers a builder for the stage panel, which places a backdrop, a scrolling stage list, a
 * mission side and a close button under the root. The panel component is created first, because
 * the helpers write pointers to what they build into it. Rows of the list come from a separate
 * builder handed to the list, while the ten mission cards, three chests and three stars are built
 * once, and the panel receives just their parents. Numbers, pictures and states set here are
 * starting looks; pointers in the item components let game code change them.
 */
#include "content/panels/CloseButton.h"
#include "content/panels/MenuPanels.h"
#include "content/ui/Layout.h"
#include "content/ui/ScrollList.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RecyclingListItem.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/menus/progression/MissionItem.h"
#include "game/menus/progression/MissionRewardItem.h"
#include "game/menus/progression/StageItem.h"
#include "game/menus/progression/UIStagePanel.h"

#include <string>

namespace content {

namespace {
const engine::Color Gold{1.0f, 0.85f, 0.3f, 1.0f};
constexpr engine::Vector2 RowSize{540.0f, 190.0f};
// The pictures are 2:1: a holder of their shape lets the cover fill show them whole, right of the stage number.
constexpr engine::Vector2 PictureSize{360.0f, 180.0f};

// A stage row: its picture, the stage number in digits, the mission text, the lock and the dimming of other stages.
void BuildStageRow(engine::SceneObject& root)
{
    root.AddComponent<engine::RectTransform>()->SetSizeDelta(RowSize);
    root.AddComponent<engine::RecyclingListItem>();
    auto* frame = root.AddComponent<engine::Image>();
    frame->color = engine::Color{0.1f, 0.1f, 0.12f, 1.0f};
    // The mask clips the children to the frame image, so a picture enlarged to cover its holder
    // cannot spill into neighbouring rows.
    root.AddComponent<engine::Mask>();
    root.AddComponent<engine::Button>();
    auto* row = root.AddComponent<game::StageItem>();
    // The offset below is 0.5 * (540 - 360) - 5 = 85, which puts the picture at 175 to 535 of the
    // row's 540. The digits end at 12 + 148 = 160, left of it.
    engine::SceneObject* picture = AddRectChild(root, "Picture", PictureSize);
    // Moved by its anchored position, not a pivot change: the picture sits on the holder's pivot.
    RectOf(*picture)->SetAnchoredPosition({0.5f * (RowSize.x - PictureSize.x) - 5.0f, 0.0f});
    row->_bg = AddImage(*picture, "Bg", PictureSize);
    engine::SceneObject* name = AddRectChild(root, "StageName", {150.0f, 80.0f});
    Place(name, {0.0f, 0.5f}, {12.0f, 0.0f});
    // Slots 48 wide every 50 units: the last one ends at 148 inside the 150 holder, so the row has
    // room for a number of three digits.
    for (int i = 0; i < 3; ++i)
        Place(AddImage(*name, "Digit" + std::to_string(i), {48.0f, 72.0f})->GetSceneObject(), {0.0f, 0.5f},
              {static_cast<float>(i) * 50.0f, 0.0f});
    row->_stageName = name;
    row->_missionText = AddLabel(root, "MissionText", {300.0f, 60.0f}, "1 - 1", 44, Gold);
    Place(row->_missionText->GetSceneObject(), {1.0f, 0.0f}, {-16.0f, 12.0f});
    // Both covers span the whole row and come after its picture and texts, so they darken what
    // lies below them. The lock comes last and carries its icon as a child, so hiding it hides the
    // icon too.
    row->_unSelect = AddImage(root, "UnSelect", RowSize, engine::Color{0.0f, 0.0f, 0.0f, 0.45f})->GetSceneObject();
    engine::SceneObject* lock =
        AddImage(root, "Lock", RowSize, engine::Color{0.0f, 0.0f, 0.0f, 0.6f})->GetSceneObject();
    AddImage(*lock, "Icon", {100.0f, 100.0f}, engine::Color::White(), AtlasSprite("OtherAtlas", "RewardLock"));
    row->_lockImg = lock;
}

void AddStageList(engine::SceneObject& root, game::UIStagePanel& panel)
{
    engine::RecyclingListView* list =
        AddVerticalList(root, "StageList", {RowSize.x, 880.0f}, {"StageItem", "", BuildStageRow, 12.0f});
    Place(list->GetSceneObject(), {0.0f, 0.5f}, {40.0f, -40.0f});
    panel._stageList = list;
}

// Builds one of the ten cards; index runs from 0 to 9 and sets both the name and the cell in a
// grid of two rows by five.
void AddMissionCard(engine::SceneObject& parent, int index)
{
    engine::SceneObject* card = AddImage(parent, "Mission" + std::to_string(index), {210.0f, 110.0f},
                                         engine::Color::White(), AtlasSprite("OtherAtlas", "PanelDark"))
                                    ->GetSceneObject();
    // The column is index % 5 - 2, and the first five cards form the upper row. Index 0 lands at
    // (-452, 63), index 7 at (0, -63). Cards of 210 by 110 keep gaps of 16 both ways, and the grid
    // of 1114 by 236 fits the 1120 by 236 parent.
    Place(card, {0.5f, 0.5f}, {static_cast<float>(index % 5 - 2) * 226.0f, index < 5 ? 63.0f : -63.0f});
    card->AddComponent<engine::Button>();
    auto* item = card->AddComponent<game::MissionItem>();
    item->_unlockColor = Gold;
    // The card's state colour is a strip along its top: the number takes the same colour and reads on the dark card.
    Place(AddImage(*card, "Image", {200.0f, 8.0f}, engine::Color{0.3f, 0.35f, 0.4f, 1.0f})->GetSceneObject(),
          {0.5f, 1.0f}, {0.0f, -5.0f});
    item->_finish = AddImage(*card, "Finish", {200.0f, 6.0f}, Gold)->GetSceneObject();
    Place(item->_finish.Get(), {0.5f, 0.0f}, {0.0f, 6.0f});
    // A translucent gold sheet over the whole card; the lock and number are added later, so they
    // draw above it untinted.
    item->_current =
        AddImage(*card, "Current", {210.0f, 110.0f}, engine::Color{1.0f, 0.85f, 0.3f, 0.35f})->GetSceneObject();
    item->_lock =
        AddImage(*card, "Lock", {40.0f, 40.0f}, engine::Color::White(), AtlasSprite("OtherAtlas", "RewardLock"))
            ->GetSceneObject();
    Place(item->_lock.Get(), {1.0f, 1.0f}, {-8.0f, -16.0f});
    // Left of the lock, so that "1 - 10" stays whole beside it.
    item->_missionText = AddLabel(*card, "Text", {150.0f, 60.0f}, "1 - 1", 38);
    // The text box spans 8 to 158 of the card's 210 width, and the lock starts at 162.
    Place(item->_missionText->GetSceneObject(), {0.5f, 0.5f}, {-22.0f, -4.0f});
}

void AddChest(engine::SceneObject& parent, int index)
{
    // One sprite for each chest, picked by index, so index must stay within 0 to 2; a fourth chest
    // needs a fourth entry.
    static const char* const looks[] = {"Money3", "Gold3", "Box3"};
    engine::SceneObject* chest = AddRectChild(parent, "Chest" + std::to_string(index), {200.0f, 200.0f});
    Place(chest, {0.5f, 0.5f}, {static_cast<float>(index - 1) * 230.0f, 0.0f});
    // Nearly invisible, yet it gives the button a graphic that takes clicks over the whole 200 by
    // 200 area.
    chest->AddComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0.01f};
    chest->AddComponent<engine::Button>();
    auto* item = chest->AddComponent<game::MissionRewardItem>();
    item->_aroundEffect = AddImage(*chest, "Around", {40.0f, 40.0f}, Gold)->GetSceneObject();
    Place(item->_aroundEffect.Get(), {0.5f, 0.5f}, {48.0f, 48.0f});
    item->_aroundEffect2 = AddImage(*chest, "Around2", {40.0f, 40.0f}, Gold)->GetSceneObject();
    Place(item->_aroundEffect2.Get(), {0.5f, 0.5f}, {-48.0f, -48.0f});
    item->_rewardImg =
        AddImage(*chest, "Reward", {130.0f, 130.0f}, engine::Color::White(), AtlasSprite("OtherAtlas", looks[index]));
    item->_rewardCount = AddLabel(*chest, "Count", {200.0f, 50.0f}, "0", 38, Gold);
    Place(item->_rewardCount->GetSceneObject(), {0.5f, 0.0f}, {0.0f, -20.0f});
    // The three state marks share one size and corner, so they overlap if shown together; here all
    // three are left on.
    const auto icon = [&](const char* name, const char* sprite) {
        engine::SceneObject* mark =
            AddImage(*chest, name, {64.0f, 64.0f}, engine::Color::White(), AtlasSprite("OtherAtlas", sprite))
                ->GetSceneObject();
        Place(mark, {1.0f, 1.0f}, {0.0f, 0.0f});
        return mark;
    };
    item->_lockIcon = icon("LockIcon", "RewardLock");
    item->_unlockIcon = icon("UnlockIcon", "Arrow");
    item->_receivedIcon = icon("ReceivedIcon", "Star");
}

// The right side: the stage picture under the header, stars, chests, the mission cards and the start button.
void AddMissionSide(engine::SceneObject& root, game::UIStagePanel& panel)
{
    engine::SceneObject* side =
        AddImage(root, "MissionSide", {1200.0f, 880.0f}, engine::Color{0, 0, 0, 0.5f})->GetSceneObject();
    Place(side, {1.0f, 0.5f}, {-40.0f, -40.0f});
    side->AddComponent<engine::Mask>();
    panel._rightBgImg = AddImage(*side, "RightBg", {1200.0f, 880.0f});
    Place(panel._rightBgImg->GetSceneObject(), {0.5f, 0.5f}, {0.0f, 0.0f});
    // Added right after the picture and before the rest, so it dims the picture but not the texts,
    // stars, chests and cards.
    Place(AddImage(*side, "Shade", {1200.0f, 880.0f}, engine::Color{0.0f, 0.0f, 0.0f, 0.45f})->GetSceneObject(),
          {0.5f, 0.5f}, {0.0f, 0.0f});
    panel._stageText =
        AddLabel(*side, "StageText", {600.0f, 80.0f}, "", 64, Gold, engine::Text::TextAnchor::MiddleLeft);
    Place(panel._stageText->GetSceneObject(), {0.0f, 1.0f}, {40.0f, -20.0f});
    panel._missionText = AddLabel(*side, "MissionText", {300.0f, 60.0f}, "1-1", 48, engine::Color::White(),
                                  engine::Text::TextAnchor::MiddleLeft);
    Place(panel._missionText->GetSceneObject(), {0.0f, 1.0f}, {40.0f, -100.0f});
    engine::SceneObject* stars = AddRectChild(*side, "Stars", {300.0f, 90.0f});
    Place(stars, {1.0f, 1.0f}, {-40.0f, -40.0f});
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject* slot = AddImage(*stars, "Slot" + std::to_string(i), {90.0f, 90.0f}, engine::Color::White(),
                                             AtlasSprite("OtherAtlas", "StarEmpty"))
                                        ->GetSceneObject();
        Place(slot, {0.0f, 0.5f}, {static_cast<float>(i) * 100.0f, 0.0f});
        // The filled star is a child of the empty one, so switching it off uncovers the empty
        // slot.
        AddImage(*slot, "Star", {90.0f, 90.0f}, engine::Color::White(), AtlasSprite("OtherAtlas", "Star"));
    }
    // The panel gets the parent alone and has to reach the slots through it, so keep their number,
    // order and names when changing the loop.
    panel._starParent = stars;
    engine::SceneObject* chests = AddRectChild(*side, "Chests", {690.0f, 200.0f});
    Place(chests, {0.0f, 1.0f}, {40.0f, -180.0f});
    for (int i = 0; i < 3; ++i)
        AddChest(*chests, i);
    panel._missionRewardParent = chests;
    engine::SceneObject* missions = AddRectChild(*side, "Missions", {1120.0f, 236.0f});
    // The cards start 150 above the bottom, clear of the start button, which ends at 20 + 110 =
    // 130.
    Place(missions, {0.5f, 0.0f}, {0.0f, 150.0f});
    for (int i = 0; i < 10; ++i)
        AddMissionCard(*missions, i);
    panel._missionsParent = missions;
    panel._startBtn = Localise(
        AddButton(*side, "Start", {360.0f, 110.0f}, AtlasSprite("OtherAtlas", "BtnYellow"), "START", 52), "1241");
    Place(panel._startBtn->GetSceneObject(), {0.5f, 0.0f}, {0.0f, 20.0f});
}
}  // namespace

// The zombie stages: the stage list on the left, the selected stage's missions, stars and chests on the right.
void RegisterStagePanel()
{
    engine::TemplateRegistry::Register("Prefabs/UI/Panel/UIStagePanel", [](engine::SceneObject& root) {
        FillParent(root);
        auto* panel = root.AddComponent<game::UIStagePanel>();
        // Comes before the list and the mission side so that it lies behind them.
        AddBackdrop(root, engine::Color{0.05f, 0.07f, 0.1f, 0.95f});
        AddStageList(root, *panel);
        AddMissionSide(root, *panel);
        AddCloseButton(root, *panel, {40.0f, -20.0f});
    });
}

}  // namespace content
