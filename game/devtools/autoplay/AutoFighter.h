#pragma once
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

#include <vector>

namespace engine {
class SceneObject;
class ScriptedInput;
class Transform;
}  // namespace engine

namespace game {

// The auto-player's hands in a running battle: it walks the nav mesh towards the nearest live enemy (or the next
// objective), turns the view onto it with the look axes, fires in bursts, reloads, now and then switches guns
// and uses a skill.
// It touches the player only through the scripted input, as a person's fingers would.
class AutoFighter
{
public:
    explicit AutoFighter(engine::RandomSource& random) : random(random) {}

    void Step(engine::ScriptedInput& input, float dt);
    // Lets go of everything it holds; the next battle starts fresh.
    void Release(engine::ScriptedInput& input);

private:
    struct Aim
    {
        float yaw = 0.0f;    // degrees to turn right
        float pitch = 0.0f;  // degrees to look up
    };

    void LookAround(float dt);
    engine::SceneObject* NearestEnemy(engine::Vector3 from) const;
    engine::Vector3 Destination(engine::Vector3 from, engine::SceneObject* enemy);
    engine::Vector3 NextCorner(engine::Vector3 from, engine::Vector3 to, float dt);
    static Aim AimAt(engine::SceneObject& rig, engine::Vector3 point);
    void Look(engine::ScriptedInput& input, Aim aim);
    void Walk(engine::ScriptedInput& input, engine::Transform& root, engine::Vector3 towards, bool close, float dt);
    void Trigger(engine::ScriptedInput& input, bool onTarget, float dt);
    void LookAfterGun(engine::ScriptedInput& input, bool fighting, float dt);
    void UseSkill(engine::ScriptedInput& input, bool fighting, float dt);

    engine::RandomSource& random;
    std::vector<engine::Ref<engine::SceneObject>> enemies;
    float lookAroundIn = 0.0f;
    std::vector<engine::Vector3> path;
    float repathIn = 0.0f;
    float burstLeft = 0.0f;
    float pauseLeft = 0.0f;
    bool firing = false;
    float quietFor = 0.0f;
    float reloadIn = 0.0f;
    float skillIn = 3.0f;
    float stuckFor = 0.0f;
    float strafe = 0.0f;
    float strafeLeft = 0.0f;
    engine::Vector3 lastPosition;
    engine::Vector3 wanderTo;
    float wanderLeft = 0.0f;
};

}  // namespace game
