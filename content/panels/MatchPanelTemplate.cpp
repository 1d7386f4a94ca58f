/*
 * Builds the team-match lobby and connects it to a UIMatchPanel. The registered builder lays down
 * the backdrop and the title, then AddRank, AddMembers and AddBottom each create one band of the
 * screen and store its parts in the panel's fields. The close button comes last, so it lies above
 * the rest. No click handlers are attached by the code here; the panel receives the buttons and
 * containers to work with.
 */
#include "content/panels/CloseButton.h"
#include "content/panels/LobbyParts.h"
#include "content/panels/LobbyPanels.h"
#include "content/ui/Layout.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/menus/progression/MatchMemberBtn.h"
#include "game/menus/progression/StarCollectionMove.h"
#include "game/menus/progression/UIMatchPanel.h"

#include <string>

namespace content {

namespace {
const engine::Color Gold{1.0f, 0.85f, 0.3f, 1.0f};
// Sets both the stars in the rank row and the stars that fly, so there is one flying star for each
// star in the row.
constexpr int StarCount = 10;

// The rank icon with its level-up mark, the rank's name, its ten stars and the streak bonus.
void AddRank(engine::SceneObject& root, game::UIMatchPanel& panel)
{
    engine::SceneObject* block = AddRectChild(root, "Rank", {1100.0f, 180.0f});
    Place(block, {0.5f, 1.0f}, {0.0f, -150.0f});
    panel._rankIcon = AddImage(*block, "RankIcon", {160.0f, 160.0f});
    Place(panel._rankIcon->GetSceneObject(), {0.0f, 0.5f}, {0.0f, 0.0f});
    engine::SceneObject* up = Localise(AddLabel(*panel._rankIcon->GetSceneObject(), "RankUp", {160.0f, 40.0f}, "UP!",
                                                30, {0.4f, 1.0f, 0.4f, 1.0f}),
                                       "1322")
                                  ->GetSceneObject();
    Place(up, {0.5f, 0.0f}, {0.0f, -10.0f});
    up->SetActive(false);
    panel._rankName = AddLabel(*block, "RankName", {600.0f, 70.0f}, "", 54, Gold, engine::Text::TextAnchor::MiddleLeft);
    Place(panel._rankName->GetSceneObject(), {0.0f, 1.0f}, {190.0f, -10.0f});
    // Ten stars of 60 at a spacing of 72 span 9 * 72 + 60 = 708 units. Starting at 190 they end
    // near 900, before the streak, which takes the last 160 of the 1100 wide block.
    engine::SceneObject* stars = AddRankStarRow(*block, StarCount, 60.0f, 72.0f);
    Place(stars, {0.0f, 0.0f}, {190.0f, 20.0f});
    panel._starParent = stars->GetTransform();
    engine::SceneObject* streak = AddRectChild(*block, "Streak", {160.0f, 70.0f});
    Place(streak, {1.0f, 0.0f}, {0.0f, 15.0f});
    AddImage(*streak, "Icon", {60.0f, 60.0f}, engine::Color::White(), AtlasSprite("OtherAtlas", "Star"));
    // The panel keeps the whole group apart from the count, so icon and number can be hidden
    // together.
    panel._streak = streak;
    panel._streakCount = AddLabel(*streak, "Count", {80.0f, 60.0f}, "+0", 40, Gold);
    Place(panel._streakCount->GetSceneObject(), {1.0f, 0.5f}, {0.0f, 0.0f});

    // The stars that fly to the menu frame on a new best rank.
    engine::SceneObject* fly = AddStretchedChild(root, "StarFly");
    // The stars start hidden and are children of the object that carries the moving component, so
    // it can find them below itself.
    for (int i = 0; i < StarCount; ++i)
        AddImage(*fly, "Fly" + std::to_string(i), {60.0f, 60.0f}, engine::Color::White(),
                 AtlasSprite("OtherAtlas", "Star"))
            ->GetSceneObject()
            ->SetActive(false);
    panel._starFlyContrl = fly->AddComponent<game::StarCollectionMove>();
}

// The cards hang one level deeper than the object the panel keeps: under a child named "1" of
// TeamMate. A lookup by path has to go through that child.
void AddMembers(engine::SceneObject& root, game::UIMatchPanel& panel)
{
    engine::SceneObject* team = AddRectChild(root, "TeamMate", {1700.0f, 460.0f});
    Place(team, {0.5f, 0.5f}, {0.0f, -30.0f});
    engine::SceneObject* cards = AddStretchedChild(*team, "1");
    // Subtracting 2 centres the five cards: x = -660, -330, 0, 330 and 660. Another number of
    // cards needs another middle value.
    for (int i = 0; i < 5; ++i)
        AddMemberCard(*cards, "Member" + std::to_string(i), {(static_cast<float>(i) - 2.0f) * 330.0f, 0.0f});
    panel._teamMate = team;
}

// Turns an index from 0 to 2 into a team size from 3 to 5, so index 0 gives "3 v 3" at x = -220.
// The names "Member3" and "Member4" are also used by player cards, so a search by name must start
// from the right parent.
engine::Ref<game::MatchMemberBtn> AddTeamSize(engine::SceneObject& parent, int index)
{
    const std::string label = std::to_string(index + 3) + " v " + std::to_string(index + 3);
    engine::Button* button =
        AddButton(parent, "Member" + std::to_string(index + 3), {200.0f, 100.0f}, AtlasSprite("OtherAtlas", "BtnBlue"));
    Place(button->GetSceneObject(), {0.5f, 0.5f}, {static_cast<float>(index - 1) * 220.0f, 0.0f});
    button->GetSceneObject()->AddComponent<engine::CanvasGroup>();
    // The button's own blue face stays in place below. The yellow look has the same size and
    // covers it, while the other look needs just a label.
    auto* size = button->GetSceneObject()->AddComponent<game::MatchMemberBtn>();
    // The chosen size is a yellow button with dark ink; the others keep the blue face with a white label.
    size->_select = AddImage(*button->GetSceneObject(), "Select", {200.0f, 100.0f}, engine::Color::White(),
                             AtlasSprite("OtherAtlas", "BtnYellow"))
                        ->GetSceneObject();
    // Each look has its own label because the ink differs, so a change of the text has to be made
    // in both.
    AddLabel(*size->_select, "Text", {200.0f, 90.0f}, label, 40, InkOnYellow);
    size->_unSelect = AddRectChild(*button->GetSceneObject(), "UnSelect", {200.0f, 100.0f});
    AddLabel(*size->_unSelect, "Text", {200.0f, 90.0f}, label, 40);
    return engine::Ref<game::MatchMemberBtn>(size);
}

void AddBottom(engine::SceneObject& root, game::UIMatchPanel& panel)
{
    // Three buttons of 200 with two gaps of 20 fill the width of 640 exactly.
    engine::SceneObject* sizes = AddRectChild(root, "TeamSize", {640.0f, 100.0f});
    Place(sizes, {0.0f, 0.0f}, {60.0f, 70.0f});
    // The index must match the field: 0 for three players, 1 for four and 2 for five.
    panel._memBerThreeBtn = AddTeamSize(*sizes, 0);
    panel._memBerFourBtn = AddTeamSize(*sizes, 1);
    panel._memBerFiveBtn = AddTeamSize(*sizes, 2);
    panel.btn_Chalange = AddMatchButton(root);
    Place(panel.btn_Chalange->GetSceneObject(), {1.0f, 0.0f}, {-60.0f, 55.0f});

    // The three buttons share this parent, so hiding it hides them all. It starts at 200, which is
    // 30 above the top of the team sizes at 70 + 100.
    engine::SceneObject* cheats = AddRectChild(root, "Developer", {600.0f, 70.0f});
    Place(cheats, {0.5f, 0.0f}, {0.0f, 200.0f});
    // Creates and places one button of the row. Steps of 200 with a width of 180 leave gaps of 20.
    const auto cheat = [&](const char* name, const char* label, float x) {
        engine::Button* button =
            AddButton(*cheats, name, {180.0f, 60.0f}, AtlasSprite("OtherAtlas", "BtnBlue"), label, 26);
        Place(button->GetSceneObject(), {0.5f, 0.5f}, {x, 0.0f});
        return engine::Ref<engine::Button>(button);
    };
    panel.btn_AddRankLevel = cheat("AddRankLevel", "Rank +1", -200.0f);
    panel.btn_SubRankLevel = cheat("SubRankLevel", "Rank -1", 0.0f);
    panel.btn_AddGold = cheat("AddGold", "Gold +10000", 200.0f);
}
}  // namespace

// The team-match lobby: the rank at the top, the five member cards, the team size and the start at the bottom.
void RegisterMatchPanel()
{
    engine::TemplateRegistry::Register("Prefabs/UI/Panel/UIMatchPanel", [](engine::SceneObject& root) {
        FillParent(root);
        auto* panel = root.AddComponent<game::UIMatchPanel>();
        // Comes before the other widgets so that it is drawn behind them.
        AddBackdrop(root, engine::Color{0.05f, 0.07f, 0.1f, 0.95f});
        AddLobbyTitle(root, "TEAM MATCH");
        // AddLobbyTitle returns nothing, so the title is looked up by name and has to exist before
        // this call.
        Localise(root, "Title", "1212");
        AddRank(root, *panel);
        AddMembers(root, *panel);
        AddBottom(root, *panel);
        AddCloseButton(root, *panel, {40.0f, -20.0f});
    });
}

}  // namespace content
