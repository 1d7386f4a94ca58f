/*
 * Registers the two radar marker templates and builds the radar into the HUD. The markers differ
 * only in colour and carry a tracker each; the map image carries the manager, which gets both
 * templates loaded by the same paths they were registered under. Registration therefore has to
 * come before MiniMap is called.
 */
#include "content/hud/BattleHUDPieces.h"
#include "content/hud/HudContent.h"
#include "content/hud/HudParts.h"
#include "content/ui/Layout.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/BattleHUD.h"
#include "game/hud/minimap/MiniMapManager.h"
#include "game/hud/minimap/MiniMapTracker.h"

namespace content {

namespace {

using engine::SceneObject;

constexpr const char* EnemyMarkerPath = "Prefabs/UI/MiniMapCell";
constexpr const char* TeamMarkerPath = "Prefabs/UI/MiniMapTeam";
constexpr float Size = 280.0f;

void Marker(SceneObject& root, engine::Color color)
{
    // The marker is a template root, so it adds its own RectTransform instead of getting one from
    // a layout helper.
    root.AddComponent<engine::RectTransform>()->SetSizeDelta({18.0f, 18.0f});
    auto* dot = root.AddComponent<engine::Image>();
    dot->sprite = AtlasSprite("OtherAtlas", "MapDot");
    dot->color = color;
    // The dots take no touches, which leaves them to whatever lies beneath.
    dot->raycastTarget = false;
    root.AddComponent<game::MiniMapTracker>();
}

}  // namespace

void RegisterMiniMapMarkers()
{
    engine::TemplateRegistry::Register(EnemyMarkerPath, [](SceneObject& root) { Marker(root, HudParts::Red); });
    engine::TemplateRegistry::Register(TeamMarkerPath, [](SceneObject& root) { Marker(root, HudParts::Blue); });
}

// Top left: the radar turning with the player, the markers beside it (so they do not turn) and the player's arrow.
void BattleHUDPieces::MiniMap(SceneObject& hud)
{
    SceneObject* frame = Place(AddRectChild(hud, "MiniMap", {Size, Size}), {0.0f, 1.0f}, {24.0f, -24.0f});
    SceneObject* radar = AddRectChild(*frame, "Radar", {Size, Size});
    // Parented under the frame's corner pivot, a new child keeps its place in the world: centre it again.
    RectOf(*radar)->SetAnchoredPosition({0.0f, 0.0f});
    // At 270 units in a radar of 280, the map leaves a margin of 5 on each side.
    engine::Image* map = AddImage(*radar, "Map", {Size - 10.0f, Size - 10.0f}, engine::Color::White(),
                                  AtlasSprite("OtherAtlas", "MiniMap"));
    map->raycastTarget = false;
    auto* manager = map->GetSceneObject()->AddComponent<game::MiniMapManager>();
    manager->cellObj = engine::Resources::Load<engine::Template>(EnemyMarkerPath);
    manager->teamObj = engine::Resources::Load<engine::Template>(TeamMarkerPath);
    // The arrow is a sibling of the map, not its child, so turning the map alone leaves it still.
    AddImage(*radar, "PlayerArrow", {34.0f, 34.0f}, engine::Color::White(), AtlasSprite("OtherAtlas", "MapPlayer"))
        ->raycastTarget = false;
}

}  // namespace content
