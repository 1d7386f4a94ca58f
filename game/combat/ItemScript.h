#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "game/combat/GrenadeType.h"
#include "game/combat/WeaponScript.h"

namespace engine {
class CapsuleCollider;
class LineRenderer;
}  // namespace engine

namespace game {

// A throwable in the weapon holder. Taken in hand it throws by itself: waits for the raise to settle, takes the
// strength from how far the player looks up or down, spawns its grenade, starts the skills' cooldown and hands
// back the weapon held before. Put away before the grenade exists, it throws nothing.
class ItemScript : public WeaponScript
{
public:
    static constexpr float WeakestPower = 2.0f;
    static constexpr float StrongestPower = 25.0f;

    bool isThrow = false;
    bool isAim = false;
    bool isEquiping = false;
    int currentNumber = 0;
    engine::Ref<engine::Transform> GrenadePoint;
    engine::Ref<engine::Transform> GrenadeSpawn;
    int layer = 0;
    engine::Vector3 direction{0.0f, 0.3f, 1.0f};  // in the main camera's space
    GrenadeType grenadeType = GrenadeType::Frag;
    float power = 0.0f;
    int _targetLayers = 0;
    engine::Ref<engine::Transform> _arms;

    void TakeDown() override;

    // The strength for the arms' local pitch (degrees, 0..360, positive looking down).
    static float ThrowPower(float armsPitch);

    static constexpr int TrajectoryPoints = 50;
    static constexpr float TrajectoryStep = 0.05f;  // seconds of flight between two points
    static constexpr float TrajectoryRadius = 0.2f;
    // Where a throw from `currentPosition` at `velocity` is after `timeAhead` seconds under a vertical gravity.
    static engine::Vector3 ComputePositionAtTimeAhead(engine::Vector3 currentPosition, engine::Vector3 velocity,
                                                      float gravity_negative, float timeAhead);
    // The preview of the throw's path on `lineRenderer`: 50 points 0.05 s apart from `startPoint`, held at the
    // first that touches `layer`; disabled, the line is hidden. Nothing of the game's flow shows it.
    void ShowGrenadeTrajectory(bool enable, engine::Vector3 startPoint, engine::LineRenderer* lineRenderer,
                               engine::Transform* characterTransform) const;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Equip();
    engine::Routine GrenadeSpawnDelay();
    engine::CapsuleCollider* SpawnGrenade();
    void FindArms();
};

}  // namespace game
