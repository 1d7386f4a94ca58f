#pragma once
#include "engine/core/Random.h"
#include "engine/core/Vector3.h"
#include "game/devtools/autoplay/FoeTracker.h"

#include <optional>
#include <vector>

namespace engine {
class SceneObject;
class ScriptedInput;
class Transform;
}  // namespace engine

namespace game {

class GunScript;

// The auto-player's hands in a running battle. It fights the foe it sees (FoeTracker), else walks the nav mesh
// towards the nearest one (or wanders, which takes it through the objective volumes). It turns the view onto the
// foe with the look axes, leading a moving one, and fires while the crosshair is on a foe. It keeps its distance
// from zombies, side-steps bots, falls back out of their sight to reload or when hurt, reloads in lulls, heals
// with its healing skill when low and now and then switches guns or uses another skill.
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

    static std::optional<engine::Vector3> IntoTheCircle(engine::Vector3 at);
    engine::Vector3 Wander(engine::Vector3 from);
    engine::Vector3 NextCorner(engine::Vector3 from, engine::Vector3 to, float dt);
    static Aim AimAt(const engine::Transform& eye, engine::Vector3 point);
    void Look(engine::ScriptedInput& input, const engine::Transform& eye, engine::Vector3 point, float dt);
    engine::Vector3 MoveTarget(engine::Vector3 at, const FoeTracker::Foe& foe, float dt);
    engine::Vector3 Away(engine::Vector3 at, engine::Vector3 from) const;
    engine::Vector3 Cover(engine::Vector3 at, const FoeTracker::Foe& foe) const;
    std::optional<engine::Vector3> SpotSeeing(const FoeTracker::Foe& foe) const;
    void Walk(engine::ScriptedInput& input, engine::Transform& root, engine::Vector3 towards, bool strafing, float dt);
    bool CrosshairOnFoe(const engine::Transform& eye, int shotMask) const;
    void Trigger(engine::ScriptedInput& input, bool onTarget, float dt);
    void LookAfterGun(engine::ScriptedInput& input, GunScript* gun, const FoeTracker::Foe& foe, float dt);
    void UseSkills(engine::ScriptedInput& input, bool fighting, float dt);
    bool Hurt() const;

    engine::RandomSource& random;
    FoeTracker foes;
    std::vector<engine::Vector3> path;
    engine::Vector3 pathGoal;
    float repathIn = 0.0f;
    float burstLeft = 0.0f;
    float pauseLeft = 0.0f;
    bool firing = false;
    float quietFor = 0.0f;
    float reloadIn = 0.0f;
    float skillIn = 3.0f;
    float healIn = 0.0f;
    float stuckFor = 0.0f;
    float strafe = 0.0f;
    float strafeLeft = 0.0f;
    engine::Vector3 lastPosition;
    engine::Vector3 wanderTo;
    float wanderLeft = 0.0f;
    engine::Vector3 lookedAt;  // the last point looked at, its direction and how fast that direction sweeps
    Aim lookHeading;
    Aim lookSweep;
    engine::Vector3 coverAt;
    float coverLeft = 0.0f;   // seconds left of a walk to cover or to a spot that sees the foe
    float hiddenNear = 0.0f;  // seconds the foe has been near and out of sight
};

}  // namespace game
