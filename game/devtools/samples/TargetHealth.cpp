/*
 * Turns hits into a falling or rising target. TakeDamage lowers a boss's health or kills a plain
 * target at once; Kill and Revive set `dead` and the wanted angle, and Update swings the hinge
 * there over the next frames. The health bar is touched for a boss, and a missing bar or sound is
 * skipped.
 */
#include "game/devtools/samples/TargetHealth.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace game::samples {

void TargetHealth::Kill()
{
    if (boss) ShowBar(false);
    targetRotation = -90.0f;
    dead = true;
    PlayToggle();
}

void TargetHealth::Revive()
{
    if (boss) {
        health = totalHealth;
        ShowBar(true);
        SetBarWidth();
    }
    targetRotation = 0.0f;
    dead = false;
    PlayToggle();
}

void TargetHealth::TakeDamage(int /*UID*/, engine::Vector3 /*location*/, engine::Vector3 /*direction*/, float damage,
                              engine::Collider* /*bodyPart*/, engine::SceneObject* /*origin*/, float /*headShotRatio*/)
{
    // A fallen target ignores hits until Revive, so the toggle sound and the flip are not started
    // again.
    if (dead) return;
    if (!boss) {
        Kill();
        return;
    }
    // Clamped at 0 so that a hit larger than the remaining health cannot give the bar a negative
    // width.
    health = std::max(0.0f, health - damage);
    SetBarWidth();
    if (health <= 0.0f) Kill();
}

void TargetHealth::Update()
{
    // The target turns about its hinge (its local X axis) towards the rotation it was given.
    if (hingeAngle == targetRotation) return;
    // MoveTowards stops exactly on the target angle, which lets the equality test above end the
    // work. At 360 degrees a second the 90 degree flip takes a quarter of a second.
    hingeAngle = engine::Mathf::MoveTowards(hingeAngle, targetRotation, FlipSpeed * engine::Time::DeltaTime());
    GetTransform()->SetLocalRotation(engine::Quaternion::Euler(hingeAngle, 0.0f, 0.0f));
}

void TargetHealth::ShowBar(bool visible)
{
    if (!healthBar) return;
    // The bar's parent is switched, so whatever else hangs under it shows and hides along with the
    // bar.
    if (engine::Transform* parent = healthBar->GetTransform()->GetParent())
        parent->GetSceneObject()->SetActive(visible);
}

void TargetHealth::SetBarWidth()
{
    if (!healthBar || totalHealth <= 0.0f) return;
    engine::Vector2 size = healthBar->GetSizeDelta();
    // With a full width of 100 and 40 of 100 health left the bar is 40 wide; the height is kept.
    size.x = originalBarScale * health / totalHealth;
    healthBar->SetSizeDelta(size);
}

void TargetHealth::PlayToggle()
{
    if (toggleSound) engine::AudioSource::PlayClipAtPoint(toggleSound, GetTransform()->GetPosition());
}

}  // namespace game::samples
