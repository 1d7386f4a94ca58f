/*
 * Keeps the running map reachable through a static reference, turns it with the player and puts a
 * marker beside it for each body handed in. Awake publishes the instance and OnDestroy withdraws
 * it, so Mark does nothing outside that span. AddCell only fills in the tracker on the new marker,
 * which then moves and removes itself.
 */
#include "game/hud/minimap/MiniMapManager.h"

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/SceneObject.h"
#include "game/hud/minimap/MiniMapTracker.h"

namespace game {

namespace {
engine::Ref<MiniMapManager> instance;
}  // namespace

MiniMapManager* MiniMapManager::Instance() { return instance.Get(); }

void MiniMapManager::Mark(engine::Transform* body, bool teamMate)
{
    if (MiniMapManager* map = Instance(); map && body) map->AddCell(body, teamMate);
}

void MiniMapManager::Awake() { instance = engine::Ref<MiniMapManager>(this); }

void MiniMapManager::OnDestroy()
{
    // Cleared only while it still names this map, so a newer map whose Awake has already run stays
    // registered.
    if (instance.Get() == this) instance = {};
}

void MiniMapManager::Start() { Player(); }

engine::Transform* MiniMapManager::Player()
{
    // Searched again on each call while the reference is empty, so a player created after Start is
    // still found.
    if (!player)
        if (engine::SceneObject* tagged = engine::SceneObject::FindWithTag("Player"))
            player = engine::Ref<engine::Transform>(tagged->GetTransform());
    return player.Get();
}

void MiniMapManager::Update()
{
    if (const engine::Transform* heading = Player())
        GetTransform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, heading->GetLocalEulerAngles().y));
}

void MiniMapManager::AddCell(engine::Transform* tr, bool teamMate)
{
    const std::shared_ptr<engine::Template>& original = teamMate ? teamObj : cellObj;
    if (!original) {
        engine::Log::Error("MiniMapManager: no marker template for " +
                           std::string(teamMate ? "team-mates" : "enemies") + "; the body is not marked");
        return;
    }
    // Beside the map, so the markers do not turn with it.
    engine::SceneObject* cell = engine::Instantiate(*original, GetTransform()->GetParent());
    auto* tracker = cell->GetComponent<MiniMapTracker>();
    if (!tracker) tracker = cell->AddComponent<MiniMapTracker>();
    tracker->target = engine::Ref<engine::Transform>(tr);
    // This may be empty; the tracker then asks for the player again in its own Update.
    tracker->player = engine::Ref<engine::Transform>(Player());
}

}  // namespace game
