/*
 * Builds the arena panel: a tournament bracket on the left and a side column with the rewards and
 * the challenge button. The bracket is two trees of objects under parents of equal size and place,
 * one for the cards and one for the lines, so positions computed with RowY agree between them.
 * Cards begin in the unknown state and lines unlit; the panel receives the two parents and reaches
 * the rest from there. The side column's controls go into panel fields, except for the three
 * contents of the challenge button.
 */
#include "content/panels/CloseButton.h"
#include "content/panels/LobbyPanels.h"
#include "content/panels/LobbyParts.h"
#include "content/ui/Layout.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/menus/progression/FightItem.h"
#include "game/menus/progression/FightRewardItem.h"
#include "game/menus/progression/LineLightCtrl.h"
#include "game/menus/progression/UIFightPanel.h"

#include <array>
#include <memory>
#include <string>

namespace content {

namespace {
using engine::Color;
const Color Gold{1.0f, 0.85f, 0.3f, 1.0f};
constexpr engine::Vector2 CardSize{330.0f, 88.0f};
// Cards are 88 high, so 8 units stay free between them; eight cards take 7 * 96 + 88 = 760 of the
// column's 800.
constexpr float Pitch = 96.0f;  // between the cards of the first two columns
constexpr std::array<float, 3> ColumnX{-760.0f, -330.0f, 170.0f};

// Centres the rows on 0 with row 0 at the top: eight rows at a pitch of 96 run from 336 down to
// -336, and a single row would sit at 0.
float RowY(int row, int rows, float pitch)
{
    return (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(row)) * pitch;
}

// Fills the column from back to front, since later children cover earlier ones: backgrounds, then
// picture and texts, then the cover for an unknown player. The grey material is shared by all the
// cards, so changing a value on it would show on each card that draws with it.
void AddCard(engine::SceneObject& column, int index, float y, const std::shared_ptr<engine::Material>& grey)
{
    engine::SceneObject* card = AddRectChild(column, "Card" + std::to_string(index), CardSize);
    Place(card, {0.5f, 0.5f}, {0.0f, y});
    auto* item = card->AddComponent<game::FightItem>();
    item->_greyMat = grey;
    item->_otherBG = AddImage(*card, "OtherBG", CardSize, Color{0.16f, 0.18f, 0.22f, 1.0f})->GetSceneObject();
    // As large as the background before it, so while it is active it hides that one. The gold
    // strip is its child and appears and disappears with it.
    engine::SceneObject* mine =
        AddImage(*card, "PlayerBG", CardSize, Color{0.12f, 0.3f, 0.55f, 1.0f})->GetSceneObject();
    AddImage(*mine, "Highlight", {CardSize.x, 6.0f}, Gold);
    Place(mine->GetTransform()->Find("Highlight")->GetSceneObject(), {0.5f, 0.0f}, {0.0f, 0.0f});
    item->_playerBG = mine;
    item->_avatarImg = AddImage(*card, "Avatar", {72.0f, 72.0f});
    Place(item->_avatarImg->GetSceneObject(), {0.0f, 0.5f}, {8.0f, 0.0f});
    item->_nameText =
        AddLabel(*card, "Name", {160.0f, 40.0f}, "", 26, Color::White(), engine::Text::TextAnchor::MiddleLeft);
    Place(item->_nameText->GetSceneObject(), {0.0f, 1.0f}, {90.0f, -4.0f});
    item->_youText = Localise(AddLabel(*card, "You", {60.0f, 30.0f}, "YOU", 22, Gold), "1315")->GetSceneObject();
    Place(item->_youText.Get(), {1.0f, 1.0f}, {-6.0f, -4.0f});
    item->_weaponName = AddLabel(*card, "WeaponName", {120.0f, 30.0f}, "", 18, {0.7f, 0.75f, 0.8f, 1.0f},
                                 engine::Text::TextAnchor::MiddleLeft);
    Place(item->_weaponName->GetSceneObject(), {0.0f, 0.0f}, {90.0f, 4.0f});
    item->_weaponImg = AddImage(*card, "Weapon", {90.0f, 34.0f});
    item->_weaponImg->preserveAspect = true;
    Place(item->_weaponImg->GetSceneObject(), {0.0f, 0.0f}, {210.0f, 4.0f});
    for (int s = 0; s < 3; ++s) {
        engine::Image* skill = AddImage(*card, "Skill" + std::to_string(s), {30.0f, 30.0f});
        // Runs from the right edge inwards at -6, -38 and -70, so entry 0 of the list is the
        // rightmost skill.
        Place(skill->GetSceneObject(), {1.0f, 0.5f}, {-6.0f - 32.0f * static_cast<float>(s), -6.0f});
        item->_skillImgList.emplace_back(skill);
    }
    // The unknown place covers the face.
    engine::SceneObject* unknown =
        AddImage(*card, "UnknownBG", CardSize, Color{0.1f, 0.1f, 0.12f, 1.0f})->GetSceneObject();
    AddLabel(*unknown, "Mark", {80.0f, 80.0f}, "?", 60, Gold);
    item->_unknownBG = unknown;
    // Called last, when every field set in this function is in place.
    item->UnknownSet();
}

// The bracket: the first column of eight, the second of eight, the finalists, and the lines of each pair.
void AddBracket(engine::SceneObject& root, game::UIFightPanel& panel)
{
    auto grey = std::make_shared<engine::Material>("UI/Gray");
    grey->SetFloat("_Grayscale", 1.0f);
    engine::SceneObject* vs = AddRectChild(root, "VS", {1400.0f, 800.0f});
    // Must stay the same as the placing of the lines' parent below, or the lines drift away from
    // their cards.
    Place(vs, {0.5f, 0.5f}, {0.0f, -30.0f});
    engine::SceneObject* lines = AddRectChild(root, "Lines", {1400.0f, 800.0f});
    Place(lines, {0.5f, 0.5f}, {0.0f, -30.0f});
    const std::array<int, 3> cards{8, 8, 2};
    // The finalists stand at 192 and -192, each level with the middle of four cards: 336, 240, 144
    // and 48 average 192.
    const std::array<float, 3> pitch{Pitch, Pitch, 4.0f * Pitch};
    for (std::size_t c = 0; c < 3; ++c) {
        // Columns are named 1 to 3, although the arrays count from 0; the line groups below follow
        // the same naming.
        engine::SceneObject* column = AddRectChild(*vs, std::to_string(c + 1), {CardSize.x, 800.0f});
        Place(column, {0.5f, 0.5f}, {ColumnX[c], 0.0f});
        for (int i = 0; i < cards[c]; ++i)
            AddCard(*column, i, RowY(i, cards[c], pitch[c]), grey);
    }
    // Round 1 and 2 pairs span two neighbouring cards; round 3 pairs span two pairs of the second column.
    const std::array<int, 3> pairs{4, 4, 2};
    const std::array<float, 3> lineX{ColumnX[0] + 185.0f, ColumnX[1] + 185.0f, ColumnX[1] + 245.0f};
    // Both the length of a line and half the distance between lines, so a line runs from the
    // centre of one partner to the centre of the other.
    const std::array<float, 3> span{Pitch, Pitch, 2.0f * Pitch};
    for (std::size_t r = 0; r < 3; ++r) {
        engine::SceneObject* round = AddRectChild(*lines, std::to_string(r + 1), {40.0f, 800.0f});
        Place(round, {0.5f, 0.5f}, {lineX[r], 0.0f});
        for (int k = 0; k < pairs[r]; ++k) {
            // Round 1 gives 288, 96, -96 and -288; the first is midway between cards 0 and 1 at
            // 336 and 240. Round 3 gives 192 and -192, and its line of 192 units joins the round 2
            // lines at 288 and 96.
            const float y = RowY(k, pairs[r], 2.0f * span[r]);
            engine::Image* line =
                AddImage(*round, "Line" + std::to_string(k), {10.0f, span[r]}, Color{0.3f, 0.32f, 0.36f, 1.0f});
            Place(line->GetSceneObject(), {0.5f, 0.5f}, {0.0f, y});
            // Lies exactly over the dark line as its child. With a vertical fill of 0 nothing of
            // it shows, and raising the fill makes the gold grow along the line.
            engine::Image* light = AddImage(*line->GetSceneObject(), "Light", {10.0f, span[r]}, Gold);
            light->type = engine::Image::Type::Filled;
            light->fillMethod = engine::Image::FillMethod::Vertical;
            light->fillAmount = 0.0f;
            auto* ctrl = line->GetSceneObject()->AddComponent<game::LineLightCtrl>();
            ctrl->_light = light;
        }
    }
    panel._vsParent = vs;
    panel._lineParent = lines;
}

// The four round rewards, the arena level, the fee and the challenge button down the right side.
void AddSide(engine::SceneObject& root, game::UIFightPanel& panel)
{
    engine::SceneObject* side =
        AddImage(root, "Side", {420.0f, 880.0f}, Color{0.0f, 0.0f, 0.0f, 0.45f})->GetSceneObject();
    Place(side, {1.0f, 0.5f}, {-30.0f, -40.0f});
    panel._matchLevel = AddLabel(*side, "Level", {200.0f, 60.0f}, "1", 48, Gold);
    Place(panel._matchLevel->GetSceneObject(), {1.0f, 1.0f}, {-20.0f, -10.0f});
    Place(Localise(AddLabel(*side, "LevelLabel", {200.0f, 60.0f}, "ARENA LV.", 36, Color::White(),
                            engine::Text::TextAnchor::MiddleLeft),
                   "1316")
              ->GetSceneObject(),
          {0.0f, 1.0f}, {20.0f, -10.0f});
    engine::SceneObject* grid = AddRectChild(*side, "GridPool", {380.0f, 380.0f});
    Place(grid, {0.5f, 1.0f}, {0.0f, -90.0f});
    for (int r = 0; r < 4; ++r) {
        engine::SceneObject* slot =
            AddImage(*grid, "Reward" + std::to_string(r), {170.0f, 170.0f}, Color{0.15f, 0.17f, 0.2f, 1.0f})
                ->GetSceneObject();
        // Left to right, then down: reward 2 goes to (-95, -95). Slots 170 wide at a distance of
        // 190 leave a gap of 20.
        Place(slot, {0.5f, 0.5f}, {r % 2 == 0 ? -95.0f : 95.0f, r < 2 ? 95.0f : -95.0f});
        auto* item = slot->AddComponent<game::FightRewardItem>();
        item->_tip = AddImage(*slot, "Tip", {170.0f, 170.0f}, Color{1.0f, 0.85f, 0.3f, 0.35f});
        // Hidden at first; being made before the picture, it glows behind it when switched on.
        item->_tip->GetSceneObject()->SetActive(false);
        // A lock stands in until a real reward picture is set.
        item->_rewardImg =
            AddImage(*slot, "Reward", {130.0f, 130.0f}, Color::White(), AtlasSprite("OtherAtlas", "RewardLock"));
        item->_rewardImg->preserveAspect = true;
        item->_received =
            Localise(AddLabel(*slot, "Received", {170.0f, 50.0f}, "GOT", 34, {0.4f, 1.0f, 0.4f, 1.0f}), "1289")
                ->GetSceneObject();
        Place(item->_received.Get(), {0.5f, 0.0f}, {0.0f, 0.0f});
        item->_received->SetActive(false);
        AddLabel(*slot, "Round", {60.0f, 40.0f}, "R" + std::to_string(r + 1), 26);
        // Looked up by the name given one line earlier, as AddLabel's result was not kept.
        Place(slot->GetTransform()->Find("Round")->GetSceneObject(), {0.0f, 1.0f}, {4.0f, -4.0f});
    }
    panel._gridPool = grid;

    panel.btn_Chalange = AddButton(*side, "Chalange", {380.0f, 150.0f}, AtlasSprite("OtherAtlas", "BtnYellow"));
    Place(panel.btn_Chalange->GetSceneObject(), {0.5f, 0.5f}, {0.0f, -335.0f});
    const Color ink{0.15f, 0.1f, 0.0f, 1.0f};
    // The first of three contents stretched over the same button, for paying, giving up and
    // collecting. All three are left active here and none is stored in a panel field, so their
    // object names matter to whoever looks for them.
    engine::SceneObject* money = AddStretchedChild(*panel.btn_Chalange->GetSceneObject(), "MoneyContent");
    Place(Localise(AddLabel(*money, "Text", {360.0f, 70.0f}, "CHALLENGE", 50, ink), "1318")->GetSceneObject(),
          {0.5f, 1.0f}, {0.0f, -10.0f});
    Place(AddImage(*money, "Coin", {50.0f, 50.0f}, Color::White(), AtlasSprite("OtherAtlas", "Icon_money"))
              ->GetSceneObject(),
          {0.5f, 0.0f}, {-80.0f, 15.0f});
    // The amount is only a starting text; the label goes to the panel so that it can be replaced.
    panel._chalangeMoney =
        AddLabel(*money, "Fee", {200.0f, 56.0f}, "1000", 40, ink, engine::Text::TextAnchor::MiddleLeft);
    Place(panel._chalangeMoney->GetSceneObject(), {0.5f, 0.0f}, {50.0f, 12.0f});
    // GIVE UP wears the secondary face over the yellow one, so that it does not read like FIGHT! above it.
    engine::SceneObject* cancel = AddStretchedChild(*panel.btn_Chalange->GetSceneObject(), "CancelContent");
    auto* face = AddStretchedChild(*cancel, "Face")->AddComponent<engine::Image>();
    face->sprite = AtlasSprite("OtherAtlas", "BtnBlue");
    // The face covers the whole button, so it must let touches through to the button beneath.
    face->raycastTarget = false;
    Localise(AddLabel(*cancel, "Text", {360.0f, 120.0f}, "GIVE UP", 50), "1255");
    engine::SceneObject* get = AddStretchedChild(*panel.btn_Chalange->GetSceneObject(), "GetContent");
    Localise(AddLabel(*get, "Text", {360.0f, 120.0f}, "COLLECT", 50, ink), "1311");

    // Shown only while a round waits with its match-start panel called off.
    panel.btn_NextRound = Localise(
        AddButton(*side, "NextRound", {380.0f, 110.0f}, AtlasSprite("OtherAtlas", "BtnYellow"), "FIGHT!", 50), "1229");
    // Fits the free strip of the side column: measured from its centre, the rewards end at -30,
    // this button takes -95 to -205, and the challenge button begins at -260.
    Place(panel.btn_NextRound->GetSceneObject(), {0.5f, 0.5f}, {0.0f, -150.0f});
    panel.btn_NextRound->GetSceneObject()->SetActive(false);
}
}  // namespace

// The arena: the bracket over most of the screen, the rewards and the challenge at the right.
void RegisterFightPanel()
{
    engine::TemplateRegistry::Register("Prefabs/UI/Panel/UIFightPanel", [](engine::SceneObject& root) {
        FillParent(root);
        auto* panel = root.AddComponent<game::UIFightPanel>();
        AddBackdrop(root, Color{0.05f, 0.07f, 0.1f, 0.96f});
        AddLobbyTitle(root, "ARENA");
        // Needs the Title object that AddLobbyTitle has just made.
        Localise(root, "Title", "1213");
        AddBracket(root, *panel);
        AddSide(root, *panel);
        AddCloseButton(root, *panel, {40.0f, -20.0f});
    });
}

}  // namespace content
