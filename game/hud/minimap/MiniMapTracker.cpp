/*
 * Places a marker each frame by projecting its body's offset onto the player's right and forward
 * axes, once the body is known to exist and live.
 */
#include "game/hud/minimap/MiniMapTracker.h"

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/combat/HealthManager.h"
#include "game/hud/minimap/MiniMapManager.h"

namespace game {

engine::Vector3 MiniMapTracker::MapPosition(const engine::Transform& player, engine::Vector3 offset)
{
    // An offset of 3 to the right and 4 ahead gives (15, 20), which is 25 from the centre.
    const float right = engine::Vector3::Dot(offset, player.GetRight().Normalized());
    const float forward = engine::Vector3::Dot(offset, player.GetForward().Normalized());
    return engine::Vector3{right, forward, 0.0f} * Scale;
}

void MiniMapTracker::Awake() { image = engine::Ref<engine::Image>(GetSceneObject()->GetComponent<engine::Image>()); }

void MiniMapTracker::Update()
{
    const engine::Transform* body = target.Get();
    const auto* health = body ? body->GetSceneObject()->GetComponent<HealthManager>() : nullptr;
    if (!body || (health && health->dead)) {
        engine::Destroy(GetSceneObject());
        return;
    }
    // Covers a marker made before the player existed; until one is found it keeps its place.
    if (!player)
        if (MiniMapManager* map = MiniMapManager::Instance()) player = engine::Ref<engine::Transform>(map->Player());
    const engine::Transform* from = player.Get();
    if (!from) return;
    miniMapPos = MapPosition(*from, body->GetPosition() - from->GetPosition());
    // Only the image is switched off, so Update keeps running and shows it again within 135 / 5 =
    // 27 world units.
    if (image) image->SetEnabled(miniMapPos.Magnitude() < Radius);
    GetTransform()->SetLocalPosition(miniMapPos);
}

}  // namespace game
