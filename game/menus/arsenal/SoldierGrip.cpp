/*
 * Bends the soldier's arms each frame so that his hands meet two named points on the gun being
 * shown. LateUpdate finds the gun anew each time, so a weapon change needs no call here.
 */
#include "game/menus/arsenal/SoldierGrip.h"

#include "engine/anim/TwoBoneReach.h"

namespace game {

engine::Transform* SoldierGrip::HeldGun() const
{
    if (!weaponContent) return nullptr;
    const engine::Transform& content = *weaponContent->GetTransform();
    // IsActiveSelf reads the child's own flag, so a gun still counts when a parent is hidden.
    for (int i = 0; i < content.GetChildCount(); ++i)
        if (engine::Transform* gun = content.GetChild(i); gun->GetSceneObject()->IsActiveSelf()) return gun;
    return nullptr;
}

void SoldierGrip::LateUpdate()
{
    const engine::Transform* gun = HeldGun();
    if (!gun) return;
    Reach(right, gun->Find("RearHand"));
    Reach(left, gun->Find("FrontHand"));
}

void SoldierGrip::Reach(const Arm& arm, const engine::Transform* grip) const
{
    // A gun without this grip point leaves the arm in its animated pose.
    if (!grip || !arm.upper || !arm.lower || !arm.hand) return;
    // The hint is stored in local space and converted here, so the elbow direction turns with the
    // soldier.
    engine::TwoBoneReach::Solve(*arm.upper, *arm.lower, *arm.hand, grip->GetPosition(),
                                GetTransform()->TransformPoint(arm.elbowHint));
}

}  // namespace game
