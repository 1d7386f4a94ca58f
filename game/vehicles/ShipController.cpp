/*
 * Sails a boat to its target, copies its gun settings to the turret and barrel in each frame, and
 * takes damage from other boats' shells. Sailing, damage and sinking are separate routines that
 * share the boat's position, Hp and the Die flag. A hit starts TakeDamage, which calls Death when
 * Hp runs out; Death plays DieEffect and starts Sink, which finally destroys the boat.
 */
#include "game/vehicles/ShipController.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Slider.h"
#include "game/vehicles/AllPaoTong.h"
#include "game/vehicles/PaoTongScript.h"

namespace game::vehicles {

namespace {
constexpr float SinkStep = 0.02f;      // of the sinking counter, per frame
constexpr float SinkDistance = 0.15f;  // metres per frame

// A copy of an effect, shown and played where it is put.
engine::SceneObject* PlayCopy(engine::SceneObject& effect, engine::Vector3 position,
                              engine::Transform* parent = nullptr)
{
    engine::SceneObject* copy = engine::Instantiate(&effect, parent);
    if (!copy) return nullptr;
    // Placed before it is activated, so the particles start at the right spot.
    copy->GetTransform()->SetPosition(position);
    copy->SetActive(true);
    if (auto* particles = copy->GetComponentInChildren<engine::ParticleSystem>()) particles->Play();
    return copy;
}
}  // namespace

void ShipController::Start()
{
    // Must be taken before any damage, because it is the full value that ShowHp divides by.
    TotalHp = Hp;
    if (engine::Transform* turret = GetTransform()->Find(TurretPath)) PaoTai = turret->GetSceneObject();
    if (engine::Transform* barrel = GetTransform()->Find(BarrelPath)) PaoGuan = barrel->GetSceneObject();
    StartRoutine(Sail());
}

engine::Routine ShipController::Sail()
{
    // The target is read again in each frame, so a moving one is followed. The routine ends for
    // good on arrival or when the target is gone.
    while (TargetPos && GetTransform()->GetPosition() != TargetPos->GetTransform()->GetPosition()) {
        const engine::Vector3 target = TargetPos->GetTransform()->GetPosition();
        engine::Transform& self = *GetTransform();
        // The physics step, not the frame time: the original boats sail by it.
        self.SetPosition(
            engine::Vector3::MoveTowards(self.GetPosition(), target, MoveSpeed * engine::Time::FixedDeltaTime()));
        self.LookAt(target);
        co_await engine::NextFrame();
    }
}

void ShipController::Update()
{
    if (HpSlider)
        if (engine::Camera* camera = engine::Camera::GetMain())
            HpSlider->GetTransform()->SetRotation(camera->GetTransform()->GetRotation());
    HandToTurret();
}

// The boat's fields are the source: a different value set directly on the turret or barrel is
// overwritten in the next frame. ShootTime is derived as half of MaxTime, so a MaxTime of 6 gives
// gaps of 3 to 6 seconds.
void ShipController::HandToTurret()
{
    if (PaoTai)
        if (auto* turret = PaoTai->GetComponent<vehicles::AllPaoTong>()) {
            if (turret->radius != radius) turret->radius = radius;
            if (turret->FireStartTime != FireStartTime) turret->FireStartTime = FireStartTime;
        }
    if (PaoGuan)
        if (auto* barrel = PaoGuan->GetComponent<PaoTongScript>()) {
            if (barrel->Bullet.Get() != Bullet.Get()) barrel->Bullet = Bullet;
            if (barrel->MaxTime != MaxTime) barrel->MaxTime = MaxTime;
            if (barrel->ShootTime != MaxTime * 0.5f) barrel->ShootTime = MaxTime * 0.5f;
        }
}

void ShipController::OnCollisionEnter(const engine::Collision& collision)
{
    engine::SceneObject* other = collision.GetSceneObject();
    if (!other || !IsShellOfAnotherBoat(other->GetName())) return;
    // Each hit gets its own routine, so two hits close together drain Hp at two points a frame.
    StartRoutine(TakeDamage(ShellDamage));
    ShowHitEffect(other->GetTransform()->GetPosition());
    engine::Destroy(other);
}

// "Bullet-Boat-2" splits into "Bullet" and "Boat-2". A name without a dash is rejected. Boats need
// distinct names, because a shell from a boat of the same name counts as this boat's own.
bool ShipController::IsShellOfAnotherBoat(const std::string& name)
{
    const std::size_t dash = name.find('-');
    aa = {name.substr(0, dash), dash == std::string::npos ? std::string() : name.substr(dash + 1)};
    // Everything after the first "-" is the firing boat's name, which may hold dashes of its own.
    return aa[0] == "Bullet" && dash != std::string::npos && aa[1] != GetSceneObject()->GetName();
}

void ShipController::ShowHitEffect(engine::Vector3 position)
{
    if (!CollisionEffect) return;
    if (engine::SceneObject* effect = PlayCopy(*CollisionEffect, position)) engine::Destroy(effect, EffectTime);
}

// Takes one point a frame so that the bar drains visibly: 10 damage lasts 10 frames, and 2.5 is
// rounded up to 3 points. It stops early once Hp is used up.
engine::Routine ShipController::TakeDamage(float amount)
{
    float taken = 0.0f;
    while (Hp > 0.0f && taken < amount) {
        Hp -= 1.0f;
        taken += 1.0f;
        ShowHp();
        if (Hp <= 0.0f) Death();
        co_await engine::NextFrame();
    }
    // Covers a boat whose Hp was already zero when the hit came, where the loop never runs.
    if (Hp <= 0.0f && !Die) Death();
}

void ShipController::ShowHp()
{
    if (HpSlider && TotalHp > 0.0f) HpSlider->SetValue(Hp / TotalHp);
}

void ShipController::Death()
{
    // Several damage routines can get here for the same boat; the flag lets only the first start
    // the effect and the sinking.
    if (Die) return;
    engine::Log::Error("该死了");
    if (DieEffect)
        if (engine::SceneObject* effect = PlayCopy(*DieEffect, GetTransform()->GetPosition()))
            StartRoutine(Sink(effect));
    Die = true;
}

// DieEffectTime is compared with the counter, not with seconds: a value of 2 takes 100 frames, in
// which the boat drops 100 * 0.15 = 15 metres. The boat is destroyed last, since the routine works
// on its transform until then.
engine::Routine ShipController::Sink(engine::Ref<engine::SceneObject> effect)
{
    if (HpSlider) HpSlider->GetSceneObject()->SetActive(false);
    // Counted in whole frames, so that 0.02 a frame reaches 1 in 50 frames as meant.
    for (int frames = 1;; ++frames) {
        GetTransform()->SetPosition(GetTransform()->GetPosition() - engine::Vector3{0.0f, SinkDistance, 0.0f});
        if (float(frames) * SinkStep >= DieEffectTime) break;
        co_await engine::NextFrame();
    }
    if (effect) engine::Destroy(effect.Get());
    engine::Destroy(GetSceneObject());
}

}  // namespace game::vehicles
