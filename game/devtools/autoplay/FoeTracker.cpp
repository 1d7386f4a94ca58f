#include "game/devtools/autoplay/FoeTracker.h"

#include "engine/core/Find.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/battle/BattleLayers.h"
#include "game/combat/HealthManager.h"
#include "game/enemies/MonsterAgent.h"

namespace game {
namespace {

using engine::Vector3;

constexpr float LookEvery = 0.25f;
constexpr float HeadShotRange = 12.0f;  // nearer than this the head is big enough to aim at
constexpr float LeadSeconds = 0.12f;    // about the view's lag behind the look input
constexpr float Hidden = 40.0f;         // metres a hidden foe counts as farther than a seen one
constexpr float Keep = 1.3f;            // the chosen foe stays chosen unless another is this much nearer

}  // namespace

bool FoeTracker::Alive(engine::SceneObject* body)
{
    if (!body || !body->IsActiveInHierarchy()) return false;
    HealthManager* health = HealthManager::FindOnRoot(body);
    return health && !health->dead;
}

const FoeTracker::Foe& FoeTracker::Update(Vector3 eye, int shotMask, float dt)
{
    lookIn -= dt;
    if (lookIn <= 0.0f || !Alive(chosen.Get())) {
        lookIn = LookEvery;
        LookAround(eye, shotMask);
        Choose(eye);
    }
    Follow(eye, shotMask, dt);
    return foe;
}

void FoeTracker::Forget()
{
    known.clear();
    chosen = nullptr;
    foe = {};
    lookIn = 0.0f;
}

bool FoeTracker::IsFoe(const engine::SceneObject* struck) const
{
    if (!struck) return false;
    const engine::Transform* part = struck->GetTransform();
    for (const Known& entry : known)
        if (entry.body && part->IsChildOf(*entry.body->GetTransform())) return Alive(entry.body.Get());
    return false;
}

// Every body not on the player's side: the spawner's lists hold bots, zombies live only in the scene.
void FoeTracker::LookAround(Vector3 eye, int shotMask)
{
    known.clear();
    for (MonsterAgent* body : engine::FindObjectsOfType<MonsterAgent>()) {
        engine::SceneObject* object = body->GetSceneObject();
        if (body->teamMate || !Alive(object)) continue;
        const float distance = Vector3::Distance(eye, object->GetTransform()->GetPosition());
        known.push_back(
            {engine::Ref<engine::SceneObject>(object), Sees(eye, *object, Target(*object, distance), shotMask)});
    }
}

// The nearest foe in sight, else the nearest of all; the one already fought keeps its place against a foe that is
// only a little nearer, so the view does not swing between two.
void FoeTracker::Choose(Vector3 eye)
{
    auto score = [&](const Known& entry) {
        return Vector3::Distance(eye, entry.body->GetTransform()->GetPosition()) + (entry.visible ? 0.0f : Hidden);
    };
    const Known* best = nullptr;
    const Known* current = nullptr;
    for (const Known& entry : known) {
        if (entry.body == chosen) current = &entry;
        if (!best || score(entry) < score(*best)) best = &entry;
    }
    if (current && best && score(*current) <= score(*best) * Keep) best = current;
    engine::SceneObject* next = best ? best->body.Get() : nullptr;
    if (next != chosen.Get()) velocity = Vector3::Zero();
    chosen = next;
}

void FoeTracker::Follow(Vector3 eye, int shotMask, float dt)
{
    engine::SceneObject* body = chosen.Get();
    if (!Alive(body)) {
        foe = {};
        return;
    }
    const Vector3 at = body->GetTransform()->GetPosition();
    const float distance = Vector3::Distance(eye, at);
    const Vector3 point = Target(*body, distance);
    if (foe.body == body && dt > 0.0f) velocity = Vector3::Lerp(velocity, (point - lastPoint) / dt, 0.2f);
    lastPoint = point;
    const auto* agent = body->GetComponent<MonsterAgent>();
    foe.body = body;
    foe.position = at;
    foe.distance = distance;
    foe.melee = agent && !agent->playerInfo;
    foe.aimPoint = point + velocity * LeadSeconds;
    foe.visible = Sees(eye, *body, point, shotMask);
}

// The head's collider when near, else the middle of the body's first collider; the body's chest height without one.
Vector3 FoeTracker::Target(engine::SceneObject& body, float distance)
{
    const engine::Collider* trunk = nullptr;
    for (engine::Collider* collider : body.GetComponentsInChildren<engine::Collider>()) {
        if (collider->isTrigger) continue;
        if (distance < HeadShotRange && collider->GetSceneObject()->CompareTag(BattleLayers::HeadTag))
            return collider->GetBounds().center;
        if (!trunk) trunk = collider;
    }
    if (trunk) return trunk->GetBounds().center;
    return body.GetTransform()->GetPosition() + Vector3{0.0f, 1.2f, 0.0f};
}

bool FoeTracker::Sees(Vector3 eye, engine::SceneObject& body, Vector3 point, int shotMask)
{
    const auto hit = engine::Physics::Linecast(eye, point, shotMask, engine::QueryTriggerInteraction::Ignore);
    const engine::Transform* struck = hit ? hit->GetTransform() : nullptr;
    return !struck || struck->IsChildOf(*body.GetTransform());
}

}  // namespace game
