/*
 * Lets bullets wear down a target's hit points and removes it when they run out. A collision
 * starts a Drain routine, which takes the points over several frames, moves the slider and calls
 * Dying at zero. Routines from several bullets may overlap; they share Hp and Die.
 */
#include "game/devtools/samples/TargetScript.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Slider.h"

namespace game::samples {

void TargetScript::Start()
{
    Die = false;
    // The starting Hp becomes the full value for the slider, replacing whatever TotalHp was set
    // to.
    TotalHp = Hp;
    mainCamera = engine::Camera::GetMain();
}

void TargetScript::Update()
{
    // Copying the camera's rotation keeps the slider parallel to the view however the target is
    // turned.
    if (HpSlider && mainCamera) HpSlider->GetTransform()->SetRotation(mainCamera->GetTransform()->GetRotation());
}

void TargetScript::OnCollisionEnter(const engine::Collision& collision)
{
    engine::SceneObject* bullet = collision.GetSceneObject();
    if (!bullet || bullet->GetName() != "Bullet") return;
    StartRoutine(Drain(BulletDrain));
    if (CollisionEffect) SpawnEffect(CollisionEffect, bullet->GetTransform()->GetPosition(), EffectTime, false);
    engine::Destroy(bullet);
}

engine::Routine TargetScript::Drain(int points)
{
    // Hp is tested again after each frame's wait because another bullet's routine may have used up
    // the points. With 25 Hp, bullets hitting one after another leave 15, 5 and 0, the last one
    // stopping after five points.
    for (int drained = 0; Hp > 0 && drained < points; ++drained) {
        --Hp;
        if (HpSlider && TotalHp > 0) HpSlider->SetValue(static_cast<float>(Hp) / static_cast<float>(TotalHp));
        co_await engine::NextFrame();
    }
    // When overlapping routines both find Hp at zero, Die lets just the first of them call Dying.
    if (Hp <= 0 && !Die) Dying();
}

void TargetScript::Dying()
{
    engine::Log::Error("该死了");
    if (DieEffect) SpawnEffect(DieEffect, GetTransform()->GetPosition(), DieEffectTime, true);
    Die = true;
}

void TargetScript::SpawnEffect(const std::shared_ptr<engine::Template>& effect, engine::Vector3 at, float lifetime,
                               bool destroySelf)
{
    engine::SceneObject* copy = engine::Instantiate(*effect, at, engine::Quaternion::Identity());
    if (auto* particles = copy->GetComponentInChildren<engine::ParticleSystem>()) particles->Play();
    engine::Destroy(copy, lifetime);
    // The target outlasts its death by the same time as the effect, so both go together.
    if (destroySelf) engine::Destroy(GetSceneObject(), lifetime);
}

}  // namespace game::samples
