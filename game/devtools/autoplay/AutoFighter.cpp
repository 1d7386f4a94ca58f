#include "game/devtools/autoplay/AutoFighter.h"

#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/nav/NavMesh.h"
#include "engine/core/Find.h"
#include "game/battle/InitGameManager.h"
#include "game/combat/GunScript.h"
#include "game/combat/HealthManager.h"
#include "game/combat/WeaponManager.h"
#include "game/enemies/MonsterAgent.h"

#include <cmath>

namespace game {
namespace {

using engine::Mathf;
using engine::Vector3;

constexpr float ChestHeight = 1.2f;
constexpr float FireRange = 45.0f;
constexpr float CloseEnough = 7.0f;  // stops walking in and fights from here
constexpr float LookGain = 0.18f;    // of the aim error per frame; the view's own smoothing does the rest
constexpr float MaxLook = 12.0f;

bool Alive(engine::SceneObject* body)
{
    if (!body || !body->IsActiveInHierarchy()) return false;
    HealthManager* health = HealthManager::FindOnRoot(body);
    return health && !health->dead;
}

float Heading(Vector3 v) { return Mathf::Atan2(v.x, v.z) * Mathf::Rad2Deg; }

float Elevation(Vector3 v) { return Mathf::Atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z)) * Mathf::Rad2Deg; }

engine::Transform* Arms(engine::SceneObject& rig)
{
    engine::Transform* arms = rig.GetTransform()->Find("Arms");
    return arms ? arms : rig.GetTransform();
}

}  // namespace

void AutoFighter::Step(engine::ScriptedInput& input, float dt)
{
    InitGameManager* battle = InitGameManager::Instance();
    engine::SceneObject* rig = battle ? battle->FPSController.Get() : nullptr;
    if (!rig || !Alive(rig)) {
        Release(input);
        return;
    }
    engine::Transform& root = *rig->GetTransform();
    const Vector3 at = root.GetPosition();
    LookAround(dt);
    engine::SceneObject* enemy = NearestEnemy(at);
    const Vector3 goal = Destination(at, enemy);
    const Vector3 corner = NextCorner(at, goal, dt);
    const bool inRange = enemy && Vector3::Distance(at, goal) < FireRange;
    const Vector3 lookAt = inRange ? goal + Vector3{0.0f, ChestHeight, 0.0f} : corner + Vector3{0.0f, 1.6f, 0.0f};
    const Aim aim = AimAt(*rig, lookAt);
    Look(input, aim);
    Walk(input, root, corner, inRange && Vector3::Distance(at, goal) < CloseEnough, dt);
    Trigger(input, inRange && std::fabs(aim.yaw) < 4.0f && std::fabs(aim.pitch) < 6.0f, dt);
    LookAfterGun(input, inRange, dt);
    UseSkill(input, inRange, dt);
}

void AutoFighter::Release(engine::ScriptedInput& input)
{
    input.Clear();
    path.clear();
    firing = false;
    burstLeft = pauseLeft = repathIn = 0.0f;
}

// Every body not on the player's side: the spawner's lists hold bots, zombies live only in the scene.
void AutoFighter::LookAround(float dt)
{
    lookAroundIn -= dt;
    if (lookAroundIn > 0.0f) return;
    lookAroundIn = 0.25f;
    enemies.clear();
    for (MonsterAgent* body : engine::FindObjectsOfType<MonsterAgent>())
        if (!body->teamMate) enemies.emplace_back(body->GetSceneObject());
}

engine::SceneObject* AutoFighter::NearestEnemy(Vector3 from) const
{
    engine::SceneObject* nearest = nullptr;
    float best = Mathf::Infinity;
    for (const auto& body : enemies) {
        engine::SceneObject* candidate = body.Get();
        if (!Alive(candidate)) continue;
        const float d = (candidate->GetTransform()->GetPosition() - from).SqrMagnitude();
        if (d < best) best = d, nearest = candidate;
    }
    return nearest;
}

// The enemy, else a random point of the mesh within reach: the objective volumes pull the player in as it
// wanders, and new enemies show up on the way.
Vector3 AutoFighter::Destination(Vector3 from, engine::SceneObject* enemy)
{
    if (enemy) return enemy->GetTransform()->GetPosition();
    if (wanderLeft <= 0.0f || Vector3::Distance(from, wanderTo) < 2.0f) {
        const Vector3 pick = from + Vector3{random.Range(-25.0f, 25.0f), 0.0f, random.Range(-25.0f, 25.0f)};
        const auto hit = engine::NavMesh::SamplePosition(pick, 10.0f);
        wanderTo = hit ? hit->position : from;
        wanderLeft = 8.0f;
    }
    return wanderTo;
}

Vector3 AutoFighter::NextCorner(Vector3 from, Vector3 to, float dt)
{
    repathIn -= dt;
    wanderLeft -= dt;
    if (repathIn <= 0.0f || path.empty()) {
        path = engine::NavMesh::CalculatePath(from, to).corners;
        repathIn = 0.5f;
    }
    while (path.size() > 1 && Vector3::Distance({from.x, 0, from.z}, {path.front().x, 0, path.front().z}) < 0.6f)
        path.erase(path.begin());
    return path.empty() ? to : path.front();
}

AutoFighter::Aim AutoFighter::AimAt(engine::SceneObject& rig, Vector3 point)
{
    engine::Transform* eye = Arms(rig);
    const Vector3 toPoint = point - eye->GetPosition();
    const Vector3 facing = eye->GetForward();
    return {Mathf::DeltaAngle(Heading(facing), Heading(toPoint)), Elevation(toPoint) - Elevation(facing)};
}

void AutoFighter::Look(engine::ScriptedInput& input, Aim aim)
{
    // The view turns by about twice the axis value a frame once its smoothing has caught up.
    input.AddAxisDelta("Mouse X", Mathf::Clamp(aim.yaw * LookGain * 0.5f, -MaxLook, MaxLook));
    input.AddAxisDelta("Mouse Y", Mathf::Clamp(aim.pitch * LookGain * 0.5f, -MaxLook, MaxLook));
}

void AutoFighter::Walk(engine::ScriptedInput& input, engine::Transform& root, Vector3 towards, bool close, float dt)
{
    const Vector3 at = root.GetPosition();
    Vector3 direction = towards - at;
    direction.y = 0.0f;
    const Vector3 local = root.InverseTransformDirection(direction.Normalized());
    stuckFor = Vector3::Distance(at, lastPosition) < 0.5f * dt ? stuckFor + dt : 0.0f;
    lastPosition = at;
    if (stuckFor > 1.0f && !close) {
        input.TapButton("Jump");
        strafe = random.Value() < 0.5f ? -1.0f : 1.0f;
        strafeLeft = 0.8f;
        stuckFor = 0.0f;
        repathIn = 0.0f;
    }
    strafeLeft -= dt;
    if (close) {
        // Side-steps while fighting, as a person would.
        if (strafeLeft <= 0.0f) strafe = random.Range(-1.0f, 1.0f), strafeLeft = random.Range(0.5f, 1.5f);
        input.SetAxis("Horizontal", strafe);
        input.SetAxis("Vertical", 0.0f);
        return;
    }
    input.SetAxis("Horizontal", strafeLeft > 0.0f ? strafe : Mathf::Clamp(local.x, -1.0f, 1.0f));
    input.SetAxis("Vertical", Mathf::Clamp(local.z, -1.0f, 1.0f));
}

void AutoFighter::Trigger(engine::ScriptedInput& input, bool onTarget, float dt)
{
    if (firing) {
        burstLeft -= dt;
        if (burstLeft > 0.0f && onTarget) return;
        input.ReleaseButton("Fire1");
        firing = false;
        pauseLeft = random.Range(0.15f, 0.5f);
        return;
    }
    pauseLeft -= dt;
    if (!onTarget || pauseLeft > 0.0f) return;
    input.PressButton("Fire1");
    firing = true;
    burstLeft = random.Range(0.3f, 0.9f);
}

// Reloads a half-empty magazine in a lull; switches guns now and then, so both get their wear.
void AutoFighter::LookAfterGun(engine::ScriptedInput& input, bool fighting, float dt)
{
    quietFor = fighting ? 0.0f : quietFor + dt;
    reloadIn -= dt;
    WeaponManager* holder = WeaponManager::Instance();
    GunScript* gun = holder ? holder->GetGunInHand() : nullptr;
    if (!gun || reloadIn > 0.0f || quietFor < 1.0f) return;
    if (gun->currentAmmo * 2 < gun->BulletNumber) {
        input.TapButton("Reload");
        reloadIn = 3.0f;
    } else if (quietFor > 6.0f && random.Value() < 0.2f) {
        input.TapButton("SwitchGun");
        reloadIn = 3.0f;
        quietFor = 0.0f;
    }
}

// Now and then in a fight, one of the skill bar's keys; a skill that is cooling down ignores it.
void AutoFighter::UseSkill(engine::ScriptedInput& input, bool fighting, float dt)
{
    skillIn -= dt;
    if (!fighting || skillIn > 0.0f) return;
    static constexpr engine::KeyCode Skills[] = {engine::KeyCode::Z, engine::KeyCode::X, engine::KeyCode::C};
    input.TapKey(Skills[random.Range(0, 3)]);
    skillIn = random.Range(4.0f, 10.0f);
}

}  // namespace game
