#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

namespace game {

// The one contract through which anything in a battle hurts anything else. Attackers find it on the struck object
// or its parents and never know the concrete receiver; the receiver decides what a hit means.
//
// Attacker UIDs: 1000 the player, 1001..1004 the player's team-mates, 2000..2004 the opponents, -1000 battle-royale
// bots and tutorial enemies, 1234 the battle-royale circle on the player, 0 the environment, 1 traps.
class HealthManager : public engine::Behaviour
{
public:
    // The argument of the "HitCallback" object message.
    class DamageInfo
    {
    public:
        DamageInfo(engine::Vector3 location, engine::Vector3 direction, float damage, engine::Collider* bodyPart,
                   engine::SceneObject* origin)
            : location(location), direction(direction), damage(damage), bodyPart(bodyPart), origin(origin)
        {}

        engine::Vector3 location;
        engine::Vector3 direction;
        float damage = 0.0f;
        engine::Collider* bodyPart = nullptr;
        engine::SceneObject* origin = nullptr;
    };

    static constexpr int PlayerUID = 1000;
    static constexpr int CircleUID = 1234;
    static constexpr int EnvironmentUID = 0;
    static constexpr int TrapUID = 1;
    static constexpr int NoSideUID = -1000;
    static constexpr float DefaultHeadShotRatio = 3.0f;

    // Set by the receiver at the killing hit, cleared by a revive.
    bool dead = false;

    // The full hit. bodyPart and origin may be none.
    virtual void TakeDamage(int UID, engine::Vector3 location, engine::Vector3 direction, float damage,
                            engine::Collider* bodyPart, engine::SceneObject* origin, float headShotRatio);
    // The short hit. Receivers that override it forward to the full form through ForwardShortHit.
    virtual void TakeDamage(int UID, float damage, engine::SceneObject* origin);

    // The "HitCallback" message: a full hit from the environment with the record's values.
    void HitCallback(const DamageInfo& damageInfo);

    // The first HealthManager on the object or its parents, or none.
    static HealthManager* FindOn(engine::SceneObject* struck);
    // The HealthManager on the struck object's root (or anywhere below it), or none.
    static HealthManager* FindOnRoot(engine::SceneObject* struck);

protected:
    void Awake() override;

    // The short hit as a full one: zero vectors, no collider, ratio 3, so it can never be a head shot.
    void ForwardShortHit(int UID, float damage, engine::SceneObject* origin);
};

}  // namespace game
