#include "game/devtools/autoplay/AutoFighter.h"

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/battle/BattleDataModel.h"
#include "game/battle/BattleLayers.h"
#include "game/battle/InitGameManager.h"
#include "game/combat/GunScript.h"
#include "game/combat/SkillBase.h"
#include "game/combat/SkillManager.h"
#include "game/combat/WeaponManager.h"

#include <array>
#include <cmath>

namespace game {
namespace {

using engine::Mathf;
using engine::Vector3;

constexpr float FireRange = 45.0f;
constexpr float EngageRange = 20.0f;  // a bot nearer than this is fought from where the player stands
constexpr float KeepAway = 7.0f;      // a zombie nearer than this is backed away from
constexpr float TooClose = 10.0f;     // a bot nearer than this aims much truer: the player backs off
constexpr float PointBlank = 2.5f;    // this near, any shot with the foe roughly ahead hits
constexpr float LookRate = 7.0f;      // of the aim error a second; the view's own smoothing does the rest
constexpr float MaxLook = 12.0f;
constexpr float HurtShare = 0.4f;  // of the full health: falls back, heals
constexpr float LowAmmo = 0.2f;    // of the magazine: falls back to reload
constexpr float CoverSeconds = 3.0f;
constexpr float CircleMargin = 8.0f;  // metres inside the royale's circle the player keeps
constexpr std::array<engine::KeyCode, 3> SkillKeys{engine::KeyCode::Z, engine::KeyCode::X, engine::KeyCode::C};

float Heading(Vector3 v) { return Mathf::Atan2(v.x, v.z) * Mathf::Rad2Deg; }

float Elevation(Vector3 v) { return Mathf::Atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z)) * Mathf::Rad2Deg; }

Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }

// What the player looks through: the main camera on the rig, else its arms.
const engine::Transform& Eye(engine::SceneObject& rig)
{
    if (engine::Camera* camera = engine::Camera::GetMain();
        camera && camera->GetTransform()->IsChildOf(*rig.GetTransform()))
        return *camera->GetTransform();
    engine::Transform* arms = rig.GetTransform()->Find("Arms");
    return arms ? *arms : *rig.GetTransform();
}

// A nav-mesh point a walk of `reach` in `direction` gets to unhindered, if any.
std::optional<Vector3> Walkable(Vector3 at, Vector3 direction, float reach)
{
    const Vector3 to = at + direction * reach;
    if (engine::NavMesh::Raycast(at, to).hit) return std::nullopt;
    const auto onMesh = engine::NavMesh::SamplePosition(to, 1.5f);
    return onMesh ? std::optional<Vector3>(onMesh->position) : std::nullopt;
}

}  // namespace

void AutoFighter::Step(engine::ScriptedInput& input, float dt)
{
    InitGameManager* battle = InitGameManager::Instance();
    engine::SceneObject* rig = battle ? battle->FPSController.Get() : nullptr;
    if (!rig || !FoeTracker::Alive(rig)) {
        Release(input);
        return;
    }
    engine::Transform& root = *rig->GetTransform();
    const engine::Transform& eye = Eye(*rig);
    const Vector3 at = root.GetPosition();
    WeaponManager* holder = WeaponManager::Instance();
    GunScript* gun = holder ? holder->GetGunInHand() : nullptr;
    const int shotMask = gun && gun->shotMask != 0 ? gun->shotMask : engine::LayerMask::DefaultRaycastLayers;
    const FoeTracker::Foe& foe = foes.Update(eye.GetPosition(), shotMask, dt);
    const bool fighting = foe.body && foe.visible && foe.distance < FireRange;

    const Vector3 goal = MoveTarget(at, foe, dt);
    const bool strafing = fighting && coverLeft <= 0.0f && Vector3::Distance(Flat(goal), Flat(at)) < 0.1f;
    const Vector3 corner = strafing ? goal : NextCorner(at, goal, dt);
    // Near a hidden foe the view is held on where it will show up; else it looks where it walks.
    const bool watchFoe = fighting || (foe.body && foe.distance < EngageRange);
    const Vector3 lookAt = watchFoe ? foe.aimPoint : corner + Vector3{0.0f, 1.6f, 0.0f};
    Look(input, eye, lookAt, dt);
    Walk(input, root, corner, strafing, dt);
    const bool pointBlank = fighting && foe.distance < PointBlank && std::fabs(AimAt(eye, lookAt).yaw) < 20.0f;
    Trigger(input, fighting && (pointBlank || CrosshairOnFoe(eye, shotMask)), dt);
    LookAfterGun(input, gun, foe, dt);
    UseSkills(input, fighting, dt);
}

void AutoFighter::Release(engine::ScriptedInput& input)
{
    input.Clear();
    path.clear();
    foes.Forget();
    firing = false;
    burstLeft = pauseLeft = repathIn = coverLeft = 0.0f;
}

// Where the legs go: to cover while falling back; away from a zombie that comes too close; nowhere (a side-step
// on the spot) while fighting from here; else to the foe, or to a wandering point when there is none.
Vector3 AutoFighter::MoveTarget(Vector3 at, const FoeTracker::Foe& foe, float dt)
{
    coverLeft -= dt;
    const bool fighting = foe.body && foe.visible && foe.distance < FireRange;
    if (const auto inward = IntoTheCircle(at)) return *inward;
    if (coverLeft > 0.0f) return coverAt;
    // A foe right above or below, behind a floor or a crate's side, is not reached by walking at it: the player
    // goes to a spot that sees it.
    hiddenNear =
        foe.body && !fighting && Vector3::Distance(Flat(at), Flat(foe.position)) < 5.0f ? hiddenNear + dt : 0.0f;
    if (hiddenNear > 2.0f) {
        hiddenNear = 0.0f;
        if (const auto spot = SpotSeeing(foe)) {
            coverAt = *spot;
            coverLeft = CoverSeconds;
            return coverAt;
        }
    }
    if (!fighting) return foe.body ? foe.position : Wander(at);
    if (foe.melee) return foe.distance < KeepAway ? Away(at, foe.position) : at;
    if (foe.distance < TooClose) return Away(at, foe.position);
    WeaponManager* holder = WeaponManager::Instance();
    const GunScript* gun = holder ? holder->GetGunInHand() : nullptr;
    const bool lowAmmo = gun && gun->BulletNumber > 0 && gun->currentAmmo < gun->BulletNumber * LowAmmo;
    if ((Hurt() || lowAmmo) && coverLeft < -CoverSeconds) {
        coverAt = Cover(at, foe);
        coverLeft = CoverSeconds;
        return coverAt;
    }
    return foe.distance > EngageRange ? foe.position : at;
}

// In the royale, the way back in when the closing circle's rim is near: outside it the player loses health fast.
std::optional<Vector3> AutoFighter::IntoTheCircle(Vector3 at)
{
    const InitGameManager* battle = InitGameManager::Instance();
    if (!battle || !battle->ChickenCircle) return std::nullopt;
    const Vector3 centre = battle->ChickenCircle->GetTransform()->GetPosition();
    const float radius = std::sqrt(battle->GetCircleRadius());
    const float off = Vector3::Distance(Flat(at), Flat(centre));
    if (radius <= 0.0f || off < std::max(radius - CircleMargin, radius * 0.5f)) return std::nullopt;
    const auto onMesh = engine::NavMesh::SamplePosition(centre, 10.0f);
    return onMesh ? onMesh->position : centre;
}

// A random point of the mesh within reach: the objective volumes pull the player in as it wanders, and new
// enemies show up on the way.
Vector3 AutoFighter::Wander(Vector3 from)
{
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
    if (repathIn <= 0.0f || path.empty() || Vector3::Distance(to, pathGoal) > 3.0f) {
        path = engine::NavMesh::CalculatePath(from, to).corners;
        pathGoal = to;
        repathIn = 0.5f;
    }
    while (path.size() > 1 && Vector3::Distance(Flat(from), Flat(path.front())) < 0.6f)
        path.erase(path.begin());
    return path.empty() ? to : path.front();
}

// Backs off from `from`: straight away when the mesh allows, else at an angle to either side.
Vector3 AutoFighter::Away(Vector3 at, Vector3 from) const
{
    Vector3 away = Flat(at - from);
    away = away.SqrMagnitude() > 1e-4f ? away.Normalized() : Vector3{0.0f, 0.0f, 1.0f};
    for (float angle : {0.0f, 40.0f, -40.0f, 80.0f, -80.0f, 120.0f, -120.0f})
        if (const auto point = Walkable(at, engine::Quaternion::Euler(0.0f, angle, 0.0f) * away, 3.0f)) return *point;
    return at;
}

// The nearest point a few metres off that the foe cannot see; backing straight away when there is none.
Vector3 AutoFighter::Cover(Vector3 at, const FoeTracker::Foe& foe) const
{
    const Vector3 foeEye = foe.position + Vector3{0.0f, 1.5f, 0.0f};
    const int solid = engine::LayerMask::GetMask({"Cover", "Floor", "Default"});
    for (float reach : {4.0f, 7.0f, 10.0f})
        for (int step = 0; step < 8; ++step) {
            const Vector3 direction = engine::Quaternion::Euler(0.0f, step * 45.0f, 0.0f) * Vector3{0.0f, 0.0f, 1.0f};
            const auto point = Walkable(at, direction, reach);
            if (!point || Vector3::Distance(*point, foe.position) < Vector3::Distance(at, foe.position)) continue;
            if (engine::Physics::Linecast(foeEye, *point + Vector3{0.0f, 1.5f, 0.0f}, solid,
                                          engine::QueryTriggerInteraction::Ignore))
                return *point;
        }
    return Away(at, foe.position);
}

// A mesh point some metres from the foe from which its body is in plain sight, if any.
std::optional<Vector3> AutoFighter::SpotSeeing(const FoeTracker::Foe& foe) const
{
    const int solid = engine::LayerMask::GetMask({"Cover", "Floor", "Default"});
    for (float reach : {6.0f, 9.0f, 12.0f})
        for (int step = 0; step < 8; ++step) {
            const Vector3 direction = engine::Quaternion::Euler(0.0f, step * 45.0f, 0.0f) * Vector3{0.0f, 0.0f, 1.0f};
            const auto point = engine::NavMesh::SamplePosition(foe.position + direction * reach, 2.0f);
            if (!point) continue;
            if (!engine::Physics::Linecast(point->position + Vector3{0.0f, 1.6f, 0.0f}, foe.aimPoint, solid,
                                           engine::QueryTriggerInteraction::Ignore))
                return point->position;
        }
    return std::nullopt;
}

AutoFighter::Aim AutoFighter::AimAt(const engine::Transform& eye, Vector3 point)
{
    const Vector3 toPoint = point - eye.GetPosition();
    const Vector3 facing = eye.GetForward();
    return {Mathf::DeltaAngle(Heading(facing), Heading(toPoint)), Elevation(toPoint) - Elevation(facing)};
}

// The view turns by about twice the axis value a frame once its smoothing has caught up. The share of the error
// taken a frame does not depend on the frame rate; the point's own sweep across the view (the foe running, the
// player side-stepping) is added on top, so a moving foe is tracked rather than trailed.
void AutoFighter::Look(engine::ScriptedInput& input, const engine::Transform& eye, Vector3 point, float dt)
{
    const Aim aim = AimAt(eye, point);
    const Vector3 toPoint = point - eye.GetPosition();
    const Aim heading{Heading(toPoint), Elevation(toPoint)};
    Aim sweep;
    if (dt > 0.0f && Vector3::Distance(point, lookedAt) < 1.0f) {
        sweep = {Mathf::DeltaAngle(lookHeading.yaw, heading.yaw) / dt, (heading.pitch - lookHeading.pitch) / dt};
        lookSweep = {Mathf::Lerp(lookSweep.yaw, sweep.yaw, 0.3f), Mathf::Lerp(lookSweep.pitch, sweep.pitch, 0.3f)};
    } else {
        lookSweep = {};
    }
    lookedAt = point;
    lookHeading = heading;
    const float share = 1.0f - std::exp(-LookRate * dt);
    input.AddAxisDelta("Mouse X", Mathf::Clamp((aim.yaw * share + lookSweep.yaw * dt) * 0.5f, -MaxLook, MaxLook));
    input.AddAxisDelta("Mouse Y", Mathf::Clamp((aim.pitch * share + lookSweep.pitch * dt) * 0.5f, -MaxLook, MaxLook));
}

void AutoFighter::Walk(engine::ScriptedInput& input, engine::Transform& root, Vector3 towards, bool strafing, float dt)
{
    const Vector3 at = root.GetPosition();
    Vector3 direction = towards - at;
    direction.y = 0.0f;
    const Vector3 local = root.InverseTransformDirection(direction.Normalized());
    stuckFor = Vector3::Distance(at, lastPosition) < 0.5f * dt ? stuckFor + dt : 0.0f;
    lastPosition = at;
    if (stuckFor > 1.0f && !strafing) {
        input.TapButton("Jump");
        strafe = random.Value() < 0.5f ? -1.0f : 1.0f;
        strafeLeft = 0.8f;
        stuckFor = 0.0f;
        repathIn = 0.0f;
    }
    strafeLeft -= dt;
    if (strafing) {
        // Side-steps while fighting, as a person would.
        if (strafeLeft <= 0.0f) strafe = random.Range(-1.0f, 1.0f), strafeLeft = random.Range(0.5f, 1.5f);
        input.SetAxis("Horizontal", strafe);
        input.SetAxis("Vertical", 0.0f);
        return;
    }
    if (direction.SqrMagnitude() < 0.04f) {
        input.SetAxis("Horizontal", 0.0f);
        input.SetAxis("Vertical", 0.0f);
        return;
    }
    input.SetAxis("Horizontal", strafeLeft > 0.0f ? strafe : Mathf::Clamp(local.x * 2.0f, -1.0f, 1.0f));
    input.SetAxis("Vertical", Mathf::Clamp(local.z * 2.0f, -1.0f, 1.0f));
}

// What a person checks before pulling the trigger: a foe under the crosshair, nothing in between.
bool AutoFighter::CrosshairOnFoe(const engine::Transform& eye, int shotMask) const
{
    const auto hit = engine::Physics::Raycast(eye.GetPosition(), eye.GetForward(), FireRange, shotMask,
                                              engine::QueryTriggerInteraction::Ignore);
    const engine::Transform* struck = hit ? hit->GetTransform() : nullptr;
    return struck && foes.IsFoe(struck->GetSceneObject());
}

void AutoFighter::Trigger(engine::ScriptedInput& input, bool onTarget, float dt)
{
    if (firing) {
        burstLeft -= dt;
        if (burstLeft > 0.0f && onTarget) return;
        input.ReleaseButton("Fire1");
        firing = false;
        pauseLeft = random.Range(0.1f, 0.3f);
        return;
    }
    pauseLeft -= dt;
    if (!onTarget || pauseLeft > 0.0f) return;
    input.PressButton("Fire1");
    firing = true;
    burstLeft = random.Range(0.4f, 1.0f);
}

// Reloads a half-empty magazine in a lull and an almost empty one whenever the foe is not at its throat; switches
// guns now and then, so both get their wear.
void AutoFighter::LookAfterGun(engine::ScriptedInput& input, GunScript* gun, const FoeTracker::Foe& foe, float dt)
{
    const bool fighting = foe.body && foe.visible && foe.distance < FireRange;
    quietFor = fighting ? 0.0f : quietFor + dt;
    reloadIn -= dt;
    if (!gun || gun->IsBusy() || reloadIn > 0.0f || gun->BulletNumber <= 0) return;
    const float left = float(gun->currentAmmo) / float(gun->BulletNumber);
    const bool safe = !fighting || coverLeft > 0.0f || (foe.melee && foe.distance > 12.0f);
    if ((quietFor > 0.7f && left < 0.6f) || (safe && left < LowAmmo)) {
        input.TapButton("Reload");
        reloadIn = 1.0f;
    } else if (quietFor > 8.0f && random.Value() < 0.2f) {
        input.TapButton("SwitchGun");
        reloadIn = 3.0f;
        quietFor = 0.0f;
    }
}

// The healing skill when hurt; in a fight, now and then one of the others. A skill cooling down ignores its key.
void AutoFighter::UseSkills(engine::ScriptedInput& input, bool fighting, float dt)
{
    skillIn -= dt;
    healIn -= dt;
    SkillManager* skills = SkillManager::Instance();
    if (!skills) return;
    for (std::size_t i = 0; i < skills->list_SKill.size() && i < SkillKeys.size(); ++i) {
        const SkillBase* skill = skills->list_SKill[i].Get();
        if (!skill || !skill->isReady) continue;
        const bool heals = skill->skillType == SkillTypeEnum::Needle;
        if (heals && Hurt() && healIn <= 0.0f) {
            input.TapKey(SkillKeys[i]);
            healIn = 2.0f;
            return;
        }
        if (!heals && fighting && skillIn <= 0.0f && random.Value() < 0.5f) {
            input.TapKey(SkillKeys[i]);
            skillIn = random.Range(4.0f, 10.0f);
            return;
        }
    }
}

bool AutoFighter::Hurt() const
{
    const InitGameManager* battle = InitGameManager::Instance();
    if (!battle || !battle->battleData) return false;
    const BattleDataModel& data = *battle->battleData;
    return data.GetPlayerHp() < data.GetPlayerPropValue().health * HurtShare;
}

}  // namespace game
