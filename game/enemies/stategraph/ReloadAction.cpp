/*
 * Starts a reload but does not refill the gun: StateController::EndReloadWeapon does that and
 * clears the reloading flag when its message arrives.
 */
#include "game/enemies/stategraph/ReloadAction.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "game/enemies/stategraph/EnemyAnimation.h"
#include "game/enemies/stategraph/StateController.h"

namespace game::stategraph {

void ReloadAction::Act(engine::ai::GraphController& controller)
{
    StateController& soldier = Of(controller);
    // The gun stays empty during the reload, so the flag is what stops the trigger and sound from
    // repeating on each call.
    if (soldier.reloading || soldier.bullets > 0) return;
    if (auto* animator = soldier.GetComponent<engine::Animator>()) animator->SetTrigger("Reload");
    soldier.reloading = true;
    const EnemyAnimation* body = soldier.enemyAnimation.Get();
    if (const auto& sound = soldier.classStats->reloadSound)
        engine::AudioSource::PlayClipAtPoint(sound, body ? body->ShotOrigin() : soldier.GetTransform()->GetPosition(),
                                             2.0f);
}

}  // namespace game::stategraph
