/*
 * Runs one stage of targets as a small state machine. Stepping on the switch hides it and revives
 * the minions; Update then polls the dead flags, raises the boss, and reveals the next switch when
 * the boss is dead. Hiding disables just the box and the mesh, so Update goes on running during
 * the fight. A switch marked levelEnd has no fight: it stops the timer and reveals the next stage
 * at once.
 */
#include "game/devtools/samples/InteractiveSwitch.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/devtools/samples/TargetHealth.h"
#include "game/devtools/samples/TimeTrialManager.h"

namespace game::samples {

void InteractiveSwitch::Awake()
{
    player = engine::SceneObject::FindWithTag("Player");
    ToggleState(State::DISABLED, startVisible);
    if (engine::SceneObject* timerObject = engine::SceneObject::Find("Timer"))
        timer = timerObject->GetComponent<TimeTrialManager>();
    // ToggleState has just written DISABLED, so END has to be set after it.
    currentState = levelEnd ? State::END : State::DISABLED;
}

void InteractiveSwitch::ToggleState(State state, bool visible)
{
    currentState = state;
    // With the box off, the player cannot set off the same stage again while it is being played.
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(visible);
    if (auto* mesh = GetComponent<engine::MeshRenderer>()) mesh->SetEnabled(visible);
}

void InteractiveSwitch::OnTriggerEnter(engine::Collider& other)
{
    if (!player || other.GetSceneObject() != player.Get()) return;
    if (levelEnd)
        EndLevel();
    else
        StartStage();
    if (activateSound)
        engine::AudioSource::PlayClipAtPoint(activateSound,
                                             GetTransform()->GetPosition() + engine::Vector3{0.0f, 1.0f, 0.0f});
}

void InteractiveSwitch::EndLevel()
{
    if (timer) timer->EndTimer();
    ToggleState(State::DISABLED, false);
    ShowNextStage();
}

void InteractiveSwitch::StartStage()
{
    // A timer that already runs is left alone, so one started by an earlier stage carries on.
    if (timeTrial && timer && !timer->isTimerRunning) timer->StartTimer();
    ToggleState(State::MINIONS, false);
    for (const auto& target : targets) {
        if (!target) continue;
        if (target->boss) {
            boss = target;
            target->Kill();  // lies flat until its minions are down
        } else {
            target->Revive();
        }
    }
}

void InteractiveSwitch::ShowNextStage()
{
    if (nextStage) nextStage->ToggleState(State::DISABLED, true);
}

void InteractiveSwitch::Update()
{
    if (currentState == State::MINIONS) {
        minionsDead = 0;
        for (const auto& target : targets)
            if (target && !target->boss && target->dead) ++minionsDead;
        // The extra one stands for the boss: five targets need four dead minions. The list must
        // hold exactly one boss and no empty entries for the stage to play through.
        if (static_cast<int>(targets.size()) == minionsDead + 1) {
            if (boss) boss->Revive();
            currentState = State::BOSS;
        }
    } else if (currentState == State::BOSS && boss && boss->dead) {
        // DISABLED matches neither branch of Update, so the next stage is revealed once.
        ToggleState(State::DISABLED, false);
        ShowNextStage();
    }
}

}  // namespace game::samples
