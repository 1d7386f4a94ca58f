#pragma once
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {
class SceneObject;
}

namespace game {

// The battle royale's circle drawn in the world: a see-through wall standing on the rim. It is a child of the circle
// and scales with it, so it closes in as the circle shrinks.
class CircleWall
{
public:
    static constexpr int Segments = 96;
    static constexpr float Above = 30.0f;  // metres of wall over the circle's centre
    static constexpr float Below = 10.0f;  // and under it, for the ground that falls away

    // A band of `Segments` quads round the z axis at `radius`, from z = `fromZ` to z = `toZ`, facing both ways.
    static std::shared_ptr<engine::Mesh> BandMesh(float radius, float fromZ, float toZ);
    // Adds the wall under `circle`, whose local XY plane lies on the ground with its z axis pointing down and whose
    // rim lies `radius` local units from its centre.
    static engine::SceneObject* AddTo(engine::SceneObject& circle, float radius);
};

}  // namespace game
