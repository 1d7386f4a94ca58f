#pragma once
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

/// Holds the mesh that the object's MeshRenderer draws.
class MeshFilter final : public Component
{
public:
    std::shared_ptr<Mesh> sharedMesh;
};

}  // namespace engine
