/*
 * Small helpers that turn a hit or a death into visible effects: a rotation for the blood, a push
 * on the struck part and a fading shadow. They keep no state between calls.
 */
#include "game/enemies/BodyMarks.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenTo.h"

namespace game {

// A zero vector has no direction to look along, so it is caught before LookRotation.
engine::Quaternion FacingBackAlong(engine::Vector3 direction)
{
    return direction == engine::Vector3::Zero() ? engine::Quaternion::Identity()
                                                : engine::Quaternion::LookRotation(direction * -1.0f);
}

void PushStruckPart(engine::Collider& part, engine::Vector3 direction, float impulse)
{
    // Normalizing leaves the strength to `impulse` alone: direction (0, 0, 5) with impulse 20
    // pushes by (0, 0, 20).
    if (auto* body = part.GetSceneObject()->GetComponent<engine::Rigidbody>())
        body->AddForce(direction.Normalized() * impulse, engine::ForceMode::Impulse);
}

void FadeShadow(engine::Transform& body)
{
    engine::Transform* shadow = body.Find("Shadow");
    auto* sprite = shadow ? shadow->GetSceneObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!sprite) return;
    // The tween runs on after this function returns, so both callbacks hold their own reference
    // and test it before touching the sprite.
    engine::Ref<engine::SpriteRenderer> fading = sprite;
    engine::TweenTo<float>(
        sprite, [fading] { return fading ? fading->color.a : 0.0f; },
        [fading](float alpha) {
            if (fading) fading->color.a = alpha;
        },
        0.0f, 1.0f);
}

}  // namespace game
