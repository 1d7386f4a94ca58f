/*
 * Tints the preview by trigger contact: each stay paints noColor and an exit paints yesColor, with
 * the floor ignored in both.
 */
#include "game/combat/BuildColliderCheck.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace game {

void BuildColliderCheck::Start()
{
    if (auto* renderer = GetComponentInChildren<engine::Renderer>()) material = renderer->GetMaterial();
    Paint(yesColor);
}

void BuildColliderCheck::OnTriggerStay(engine::Collider& other)
{
    if (!other.GetSceneObject()->CompareTag(FloorTag)) Paint(noColor);
}

void BuildColliderCheck::OnTriggerExit(engine::Collider& other)
{
    // If two objects overlap the piece and one leaves, yesColor shows only until the other's next
    // stay call.
    if (!other.GetSceneObject()->CompareTag(FloorTag)) Paint(yesColor);
}

void BuildColliderCheck::Paint(engine::Color colour)
{
    if (!material) return;
    material->SetColor("_Color", colour);
    material->SetColor("_EmissionColor", colour);
}

}  // namespace game
