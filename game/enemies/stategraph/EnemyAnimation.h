#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

namespace game::stategraph {

class StateController;

// Drives a soldier's body from its controller: the walk speed on the animator, and the turn. While it focuses, or
// stands with somewhere to look at, it turns itself toward that point; otherwise the agent turns it along its path.
// A pending aim is taken up once the body faces its target.
class EnemyAnimation : public engine::Behaviour
{
public:
    engine::Ref<engine::Animator> anim;
    float currentAimAngleGap = 0.0f;  // degrees between the body's facing and its target
    engine::Ref<engine::Transform> gunMuzzle;
    float angularSpeed = 0.0f;  // degrees a second the body turns now; 0 once it faces its target
    bool pendingAim = false;

    static constexpr const char* RightHandPath = "Hips/Spine/ArmR/RightHand";

    // The first child of the body's right hand that has a child "muzzle": the gun. None without one.
    static engine::Transform* FindWeapon(const engine::Transform& body);

    void AbortPendingAim();
    // Where shots leave: the muzzle, else the eyes.
    engine::Vector3 ShotOrigin() const;

protected:
    void Awake() override;
    void Update() override;

private:
    void UpdateSpeed(float deltaTime);
    void UpdateTurn(float deltaTime);
    bool TurnsItself() const;
    engine::Vector3 LookPoint() const;

    engine::Ref<StateController> controller;
    float speed = 0.0f;
    float speedVelocity = 0.0f;
    float angularVelocity = 0.0f;
};

}  // namespace game::stategraph
