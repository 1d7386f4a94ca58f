/*
 * Builds the boss challenge panel when its template is instantiated: backdrop, title, and a map
 * with one node for each point of a fixed road. AddNode gives every node a BossItem and fills its
 * fields with the images, button and labels it lays out. Each node carries all its markers,
 * unknown and finished included, and none is switched off here. The panel itself is handed only
 * the map object that holds the nodes.
 */
#include "content/panels/CloseButton.h"
#include "content/panels/LobbyPanels.h"
#include "content/panels/LobbyParts.h"
#include "content/ui/Layout.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/menus/progression/BossItem.h"
#include "game/menus/progression/UIChallengePanel.h"

#include <array>
#include <string>

namespace content {

namespace {
using engine::Color;
const Color Gold{1.0f, 0.85f, 0.3f, 1.0f};
// Sizes NodeAt as well: raising it without adding points would leave the new nodes at the map's
// centre, on top of each other.
constexpr int NodeCount = 8;
// A winding road across the map, left to right.
constexpr std::array<engine::Vector2, NodeCount> NodeAt{{{-760.0f, -180.0f},
                                                         {-540.0f, 60.0f},
                                                         {-320.0f, -160.0f},
                                                         {-100.0f, 100.0f},
                                                         {120.0f, -140.0f},
                                                         {340.0f, 90.0f},
                                                         {560.0f, -150.0f},
                                                         {760.0f, 110.0f}}};

void AddNode(engine::SceneObject& map, int index)
{
    // Object names count from 0, while the number shown to the player counts from 1. Nodes are 200
    // wide and the road's points at least 200 apart, so neighbours do not overlap.
    engine::SceneObject* node = AddRectChild(map, "Boss" + std::to_string(index), {200.0f, 260.0f});
    Place(node, {0.5f, 0.5f}, NodeAt[static_cast<std::size_t>(index)]);
    auto* boss = node->AddComponent<game::BossItem>();
    boss->_currentPoint = AtlasSprite("OtherAtlas", "Star");
    boss->_unknowPoint = AtlasSprite("OtherAtlas", "StarEmpty");
    boss->_finishedPoint = AtlasSprite("OtherAtlas", "HudTrophy");
    boss->_pointImg = AddImage(*node, "Point", {70.0f, 70.0f});
    Place(boss->_pointImg->GetSceneObject(), {0.5f, 0.0f}, {0.0f, 0.0f});

    // The picture and its ring sit high in the node, so the name between them and the star stays clear of both
    // (the ring's light runs round its edge).
    engine::SceneObject* select = AddRectChild(*node, "Select", {170.0f, 170.0f});
    Place(select, {0.5f, 0.5f}, {0.0f, 68.0f});
    // Made before the button, so it lies behind the picture and shows as a rim 10 units wide, (170
    // - 150) / 2.
    AddImage(*select, "Ring", {170.0f, 170.0f}, Color{1.0f, 0.85f, 0.3f, 0.35f});
    boss->_lightPoint = AddImage(*select, "Light", {26.0f, 26.0f}, Gold)->GetSceneObject();
    boss->_selectObj = select;

    // Six pictures serve all the nodes: index 5 takes Zombie6, and index 6 starts again at
    // Zombie1.
    boss->_challengeBtn = AddButton(*node, "Challenge", {150.0f, 150.0f},
                                    AtlasSprite("ModeAtlas", "Zombie" + std::to_string(index % 6 + 1)));
    Place(boss->_challengeBtn->GetSceneObject(), {0.5f, 0.5f}, {0.0f, 68.0f});
    // The avatar is the button's own image, so changing the picture changes the button's face.
    boss->_bossAvatar = boss->_challengeBtn->GetSceneObject()->GetComponent<engine::Image>();
    // The leading space belongs to the suffix: index 0 reads BOSS 1. Localise gets the same suffix
    // beside the text key.
    const std::string number = " " + std::to_string(index + 1);
    boss->_bossName = Localise(AddLabel(*node, "Name", {200.0f, 40.0f}, "BOSS" + number, 28, Gold), "1309", number);
    // Above the node's bottom edge the star ends at 70, the name takes 71 to 111 and the ring
    // begins at 113 (130 + 68 - 85).
    Place(boss->_bossName->GetSceneObject(), {0.5f, 0.0f}, {0.0f, 71.0f});

    // A child of the button, so it covers the picture and moves with it.
    engine::SceneObject* unknown =
        AddImage(*boss->_challengeBtn->GetSceneObject(), "Unknow", {150.0f, 150.0f}, Color{0.0f, 0.0f, 0.0f, 0.8f})
            ->GetSceneObject();
    AddLabel(*unknown, "Mark", {150.0f, 150.0f}, "?", 110, Gold);
    boss->_unknowObj = unknown;
    engine::SceneObject* finished =
        AddImage(*boss->_challengeBtn->GetSceneObject(), "Finished", {150.0f, 150.0f}, Color{0.0f, 0.0f, 0.0f, 0.55f})
            ->GetSceneObject();
    Localise(AddLabel(*finished, "Stamp", {150.0f, 60.0f}, "DEFEATED", 30, Color{1.0f, 0.35f, 0.3f, 1.0f}), "1308");
    boss->_finishedObj = finished;
}
}  // namespace

// The boss map: eight bosses along a road, the first six open.
void RegisterChallengePanel()
{
    engine::TemplateRegistry::Register("Prefabs/UI/Panel/UIChallengePanel", [](engine::SceneObject& root) {
        FillParent(root);
        auto* panel = root.AddComponent<game::UIChallengePanel>();
        AddBackdrop(root, Color{0.06f, 0.08f, 0.07f, 0.96f});
        AddLobbyTitle(root, "BOSS CHALLENGE");
        Localise(root, "Title", "1307");
        engine::SceneObject* map = AddRectChild(root, "BossParent", {1800.0f, 700.0f});
        Place(map, {0.5f, 0.5f}, {0.0f, -40.0f});
        for (int i = 0; i < NodeCount; ++i)
            AddNode(*map, i);
        panel->_bossParent = map;
        AddCloseButton(root, *panel, {40.0f, -20.0f});
    });
}

}  // namespace content
