#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

namespace game {

// Puts the menu soldier's hands on the gun he holds once the animator has written his pose: the right hand on the
// grip ("RearHand" of the gun shown under `weaponContent`), the left under the fore-end ("FrontHand").
class SoldierGrip : public engine::Behaviour
{
public:
    struct Arm
    {
        engine::Ref<engine::Transform> upper, lower, hand;
        engine::Vector3 elbowHint;  // in this object's space: where the elbow points
    };

    Arm left, right;
    engine::Ref<engine::SceneObject> weaponContent;

    // The gun being held: the first shown child of `weaponContent`.
    engine::Transform* HeldGun() const;

protected:
    void LateUpdate() override;

private:
    void Reach(const Arm& arm, const engine::Transform* grip) const;
};

}  // namespace game
