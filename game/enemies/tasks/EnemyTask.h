#pragma once
#include "engine/ai/Task.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

#include <string_view>

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

namespace game {

class MonsterAgent;

// How a task side-steps: animator speed, the distance range, the forward offset and the navigation-mesh ray.
struct SideStepStyle
{
    float animatorSpeed = 2.0f;
    float minDistance = 1.5f;
    float maxDistance = 3.0f;
    float forwardMin = 0.0f;  // the forward offset: uniform in [forwardMin, forwardMax] ...
    float forwardMax = 2.0f;
    bool forwardRandomSign = true;  // ... times a random -1, 0 or 1
    bool rayFromBehind = true;      // the ray starts half a metre behind the body, away from the point
};

// What the game's tree tasks share: the body controller bound to `agent`, the body's animator, and the move orders
// built from the controller's.
class EnemyTask : public engine::ai::Action
{
public:
    engine::ai::SharedBehaviour agent;

protected:
    // The controller bound to `agent`; none (and one error line per task) when the variable holds anything else.
    MonsterAgent* TakeAgent();
    engine::Animator* BodyAnimator() const;
    engine::NavMeshAgent* Nav() const;
    engine::Vector3 BodyPosition() const;
    // Walks on: obstacle off, agent on, turning at 120°/s, at `speed`.
    void Walk(float speed);
    // Stands on the spot (a move order to the body's own position).
    void StopHere();
    void SetAngularSpeed(float degrees);
    void SetSpeed(float speed);
    void SetWalkStop(bool stop, float animatorSpeed = 1.0f);
    void WarpToBody();
    bool InJump() const;  // layer 0 plays "Jump"
    // Within 0.6 m of the point, height included.
    bool Near(engine::Vector3 point) const;
    float GetLengthByName(std::string_view name) const;
    // The side-step: slides to the side `direct` (right +1) keeping the body's facing; returns the point.
    engine::Vector3 MoveLRCtrl(const SideStepStyle& style, int direct);
    // The point `distance` along `direction`, or where the navigation mesh stops the way there.
    engine::Vector3 ClipToNavMesh(engine::Vector3 direction, float distance) const;

    engine::Ref<MonsterAgent> monsterAgent;

private:
    bool reportedAgent = false;
};

}  // namespace game
