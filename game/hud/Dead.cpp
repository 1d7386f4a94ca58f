/*
 * Takes an object's pieces through three timed stages. Start gathers Group1's children and holds
 * them without gravity or collisions; BreakApart then switches both on, and later pushes the
 * pieces down with collisions off. GroupList holds handles, so a piece destroyed between stages is
 * skipped.
 */
#include "game/hud/Dead.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void Dead::Start()
{
    canAdd = false;
    GroupList.clear();
    if (Group1)
        for (int i = 0; i < Group1->GetChildCount(); ++i) {
            engine::SceneObject* piece = Group1->GetChild(i)->GetSceneObject();
            GroupList.emplace_back(piece);
            if (auto* body = piece->GetComponent<engine::Rigidbody>()) body->drag = ddrag;
            SetPiece(*piece, false, false);
        }
    StartRoutine(BreakApart());
}

engine::Routine Dead::BreakApart()
{
    co_await engine::WaitForSeconds(waitTimeForBoom);
    for (const auto& piece : GroupList)
        if (piece) SetPiece(*piece, true, true);
    co_await engine::WaitForSeconds(waitTimeForDrop);
    for (const auto& piece : GroupList) {
        if (!piece) continue;
        if (auto* body = piece->GetComponent<engine::Rigidbody>()) {
            // The hanging drag lasts through the fall and is cleared only now, so it doesn't hold
            // back the downward push.
            body->drag = 0.0f;
            body->AddForce(engine::Vector3::Down() * SinkForce);
        }
        if (auto* collider = piece->GetComponent<engine::MeshCollider>()) collider->SetEnabled(false);
    }
}

void Dead::SetPiece(engine::SceneObject& piece, bool gravity, bool collides)
{
    if (auto* body = piece.GetComponent<engine::Rigidbody>()) body->useGravity = gravity;
    if (auto* collider = piece.GetComponent<engine::MeshCollider>()) collider->SetEnabled(collides);
}

}  // namespace game
