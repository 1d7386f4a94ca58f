/*
 * Builds the score panel: two columns of five player rows under a team header, with a killer card
 * and a revive line along the bottom. Side makes one column, hands back its total and bar through
 * reference parameters and returns its own object as the parent of the rows. The panel component
 * is added before these parts so that they can be stored in its fields. Row texts start empty or
 * at zero, ready to be filled in later.
 */
#include "content/hud/HudContent.h"
#include "content/hud/HudParts.h"
#include "content/ui/Layout.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/PlayerItem.h"
#include "game/hud/UIMutilInfoPanel.h"

#include <string>

namespace content {

namespace {

using engine::SceneObject;
using engine::Vector2;
namespace Parts = HudParts;

constexpr float RowWidth = 640.0f;
constexpr float RowHeight = 104.0f;
// Columns 640 wide centred at 340 either side leave a gap of 40 between them and end at 660,
// inside the board's half width of 680.
constexpr float ColumnX = 340.0f;
constexpr float ReviveY = -440.0f;  // the revive line's centre: the killer's card spans -500..-380

void Row(SceneObject& parent, int index)
{
    engine::Image* bg = AddImage(parent, "Row" + std::to_string(index), {RowWidth, RowHeight - 8.0f},
                                 engine::Color::White(), AtlasSprite("OtherAtlas", "PanelDark"));
    SceneObject& row = *bg->GetSceneObject();
    // Rows go down from 220 in steps of 104, so the fifth is at -196. Each background is 96 high,
    // which leaves 8 between rows.
    RectOf(row)->SetAnchoredPosition({0.0f, 220.0f - RowHeight * float(index)});
    auto* item = row.AddComponent<game::PlayerItem>();
    item->_thisBGImg = bg;
    SceneObject* head = AddPlacedChild(row, "Head", {84.0f, 84.0f}, {-270.0f, 0.0f});
    item->_avatarImg = AddImage(*head, "Avatar", {80.0f, 80.0f});
    item->_Count = AddImage(row, "Flag", {54.0f, 36.0f});
    RectOf(*item->_Count->GetSceneObject())->SetAnchoredPosition({-190.0f, 18.0f});
    item->_levelText = Parts::Label(row, "Level", {90.0f, 30.0f}, {-190.0f, -22.0f}, "", 24);
    item->_nameText = Parts::Label(row, "Name", {230.0f, 40.0f}, {-30.0f, 18.0f}, "", 30);
    // Kills ends at -30.5 and Deaths starts at -29.5, so neither can be widened without moving the
    // other.
    item->_killCountText = Parts::Label(row, "Kills", {115.0f, 30.0f}, {-88.0f, -24.0f}, "", 22);
    item->_deadCountText = Parts::Label(row, "Deaths", {115.0f, 30.0f}, {28.0f, -24.0f}, "", 22);
    item->_scoreTitle = Localise(Parts::Label(row, "ScoreTitle", {120.0f, 26.0f}, {200.0f, 26.0f}, "SCORE", 22), "1331")
                            ->GetSceneObject();
    item->_scoreText = Parts::Label(row, "Score", {120.0f, 56.0f}, {200.0f, -12.0f}, "0", 48, Parts::Gold);
    engine::Image* mvp = AddImage(row, "Mvp", {64.0f, 64.0f}, Parts::Gold, AtlasSprite("OtherAtlas", "HudTrophy"));
    RectOf(*mvp->GetSceneObject())->SetAnchoredPosition({285.0f, 0.0f});
    item->_mvpObj = mvp->GetSceneObject();
}

SceneObject* Side(SceneObject& board, const char* name, float x, engine::Color color, engine::Ref<engine::Text>& total,
                  engine::Ref<engine::SceneObject>& slider)
{
    SceneObject* side = AddPlacedChild(board, name, {RowWidth, 560.0f}, {x, -40.0f});
    for (int i = 0; i < 5; ++i)
        Row(*side, i);
    // The header hangs from the board, not the side, so when Side returns the rows are the side's
    // only children.
    SceneObject* head =
        Parts::Box(board, std::string(name) + "Head", {RowWidth, 110.0f}, {0.5f, 0.5f}, {x, 330.0f}, 1.0f);
    // Replaces Box's dark tint, alpha included.
    head->GetComponent<engine::Image>()->color = color;
    total = Parts::Label(*head, "Total", {160.0f, 90.0f}, {-220.0f, 0.0f}, "0", 76);
    engine::Image* track = AddImage(*head, "Track", {400.0f, 24.0f}, {0.0f, 0.0f, 0.0f, 0.45f});
    Place(track->GetSceneObject(), {0.5f, 0.5f}, {80.0f, 0.0f});
    engine::Image* bar = AddImage(*track->GetSceneObject(), "Slider", {400.0f, 24.0f}, engine::Color::White());
    // Anchored at the track's left middle, so scaling stretches the bar rightwards: an x scale of
    // 0.5 covers 200 of the 400 units.
    Place(bar->GetSceneObject(), {0.0f, 0.5f}, {0.0f, 0.0f});
    // All three axes start at zero and the bar is invisible, so y has to be raised as well as x.
    bar->GetSceneObject()->GetTransform()->SetLocalScale(engine::Vector3::Zero());
    slider = bar->GetSceneObject();
    return side;
}

void KilledBy(SceneObject& board, game::UIMutilInfoPanel& panel)
{
    // Bottom left, under the rows and above the screen's bottom edge.
    SceneObject* card = Parts::Box(board, "KilledItem", {420.0f, 120.0f}, {0.5f, 0.0f}, {-380.0f, 40.0f}, 0.95f);
    panel._buleIcon = AddImage(*card, "BlueIcon", {90.0f, 90.0f});
    RectOf(*panel._buleIcon->GetSceneObject())->SetAnchoredPosition({-150.0f, 0.0f});
    Localise(Parts::Label(*card, "By", {200.0f, 40.0f}, {0.0f, 0.0f}, "KILLED BY", 28, Parts::Red), "1332");
    panel._redIcon = AddImage(*card, "RedIcon", {90.0f, 90.0f});
    RectOf(*panel._redIcon->GetSceneObject())->SetAnchoredPosition({150.0f, 0.0f});
    card->SetActive(false);
    panel._killedItem = card;
}

void Revive(SceneObject& board, game::UIMutilInfoPanel& panel)
{
    // On the same line as the killer's card, clear of the screen's bottom edge.
    panel._reviveText = Parts::Label(board, "ReviveText", {460.0f, 70.0f}, {60.0f, ReviveY}, "", 48, Parts::Gold);
    // The button's own caption is empty because the text is a separate label, shifted right to
    // clear the icon: the icon reaches -75 and the label starts at -70.
    engine::Button* now =
        AddButton(board, "ReviveNow", {330.0f, 110.0f}, AtlasSprite("OtherAtlas", "BtnYellow"), "", 40);
    // The button runs from 305 to 635 and the revive text ends at 290, so 15 units lie between
    // them.
    RectOf(*now->GetSceneObject())->SetAnchoredPosition({470.0f, ReviveY});
    panel._reviveNow = now;
    panel.img_reviveAD = AddImage(*now->GetSceneObject(), "AD", {70.0f, 70.0f}, engine::Color::White(),
                                  AtlasSprite("OtherAtlas", "RemoveAd"));
    RectOf(*panel.img_reviveAD->GetSceneObject())->SetAnchoredPosition({-110.0f, 0.0f});
    panel.txt_reviveText = Localise(
        Parts::Label(*now->GetSceneObject(), "Label", {220.0f, 60.0f}, {40.0f, 0.0f}, "REVIVE", 40, InkOnYellow),
        "1333");
}

void BuildMutilInfoPanel(SceneObject& root)
{
    FillParent(root);
    auto* panel = root.AddComponent<game::UIMutilInfoPanel>();
    panel->canvasGroup = root.AddComponent<engine::CanvasGroup>();
    engine::Image* mask = AddBackdrop(root, engine::Color{0.0f, 0.0f, 0.0f, 0.65f});
    panel->_maskBG = mask->GetSceneObject();
    SceneObject* board = AddRectChild(root, "Board", {1360.0f, 1080.0f});
    SceneObject* blue = Side(*board, "Blue", -ColumnX, Parts::Blue, panel->_blueTotalScore, panel->_blueSlider);
    SceneObject* red = Side(*board, "Red", ColumnX, Parts::Red, panel->_redTotalScore, panel->_redSlider);
    panel->_bluePlayerParent = blue->GetTransform();
    panel->_redPlayerParent = red->GetTransform();
    engine::Image* highlight = AddImage(*blue, "PlayerHighlight", {RowWidth + 12.0f, RowHeight + 2.0f}, Parts::Gold,
                                        AtlasSprite("OtherAtlas", "HudBar"));
    // Matches the first row's place. The highlight is 12 wider and 10 higher than the row's
    // background, so a gold rim of 6 and 5 units shows around it.
    RectOf(*highlight->GetSceneObject())->SetAnchoredPosition({0.0f, 220.0f});
    // Siblings are drawn in order, so the highlight has to come first or it would cover the row.
    // It also shifts the blue rows to child indices 1 to 5, while the red ones stay at 0 to 4.
    highlight->GetTransform()->SetAsFirstSibling();
    panel->_playerItem = highlight;
    KilledBy(*board, *panel);
    Revive(*board, *panel);
}

}  // namespace

void RegisterMutilInfoPanel()
{
    engine::TemplateRegistry::Register("Prefabs/UI/Panel/UIMutilInfoPanel", BuildMutilInfoPanel);
}

}  // namespace content
