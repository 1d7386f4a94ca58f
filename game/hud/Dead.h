#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <vector>

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

// Pieces of something broken: they hang weightless, then fall with collisions, then sink through the ground.
class Dead final : public engine::Behaviour
{
public:
    static constexpr float SinkForce = 20000.0f;  // along world down

    engine::Ref<engine::Transform> Group1;  // parent of the pieces
    float waitTimeForBoom = 0.0f;           // seconds hanging
    float ddrag = 0.0f;                     // drag while hanging
    float waitTimeForDrop = 0.0f;           // seconds falling before they sink
    std::vector<engine::Ref<engine::SceneObject>> GroupList;
    bool canAdd = true;

protected:
    void Start() override;

private:
    engine::Routine BreakApart();
    static void SetPiece(engine::SceneObject& piece, bool gravity, bool collides);
};

}  // namespace game
