#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"

#include <memory>

namespace engine {
class Rigidbody;
class SceneObject;
}  // namespace engine

namespace game::samples {

// A sample grenade or rocket: a grenade flies on its own ballistic path until it touches something, then falls
// under physics; it explodes when its timer runs out.
class FlyingProjectile : public engine::Behaviour
{
public:
    static constexpr float GroundProbeRadius = 0.1f;

    float Speed = 10.0f;
    std::shared_ptr<engine::Template> explosion;
    engine::Ref<engine::SceneObject> OriginalCameraPosition;
    engine::Vector3 m_CurrentVelocity{1.0f, 0.0f, 0.0f};
    float damage = 10.0f;
    float GrenadeExplosionTime = 3.0f;
    bool isRaycast = false;
    bool isEnemy = false;
    bool isRocket = false;
    bool isGrenade = false;
    bool stickOnObject = false;
    bool FlashExplosion = false;
    float timeout = 0.0f;  // seconds alive
    bool touchGround = false;

    void Explosion();

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    engine::Routine GrenadeTimer();
    bool TouchesGround() const;

    engine::Rigidbody* body = nullptr;
    engine::RoutineHandle timerRoutine;
    bool exploded = false;
};

}  // namespace game::samples
