#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"

#include <vector>

namespace engine {
class Transform;
}

namespace game {

// A group that starts low and whose children rise into place one after the other, the last child first. The
// rise moves a fixed distance per frame, whatever the frame's length, and stops once every coordinate is reached.
class MoveUp final : public engine::Behaviour
{
public:
    float time = 0.0f;                   // seconds before the first child rises
    float y = 0.0f, x = 0.0f, z = 0.0f;  // rise distances
    float speed = 0.0f;                  // units per frame
    std::vector<engine::Ref<engine::Transform>> children;
    float waitTime = 0.0f;
    bool CanUp = false;  // true: first child first

protected:
    void Start() override;
    void Update() override;

private:
    struct Rise
    {
        engine::Ref<engine::Transform> child;
        engine::Vector3 target;
    };

    engine::Routine RiseInTurn();
    void StartRise(engine::Transform& child);
    void Step(const Rise& rise) const;

    std::vector<Rise> rises;
};

}  // namespace game
