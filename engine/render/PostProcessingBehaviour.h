#pragma once
#include "engine/core/Matrix4x4.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/PostProcessingProfile.h"

#include <memory>

namespace engine {

/// The post-processing stack on a camera, driven by its profile. Each effect is drawn at a simple quality in one
/// pass; at quality levels below 2 ("Simple") the costly ones (bloom, depth of field, ambient occlusion,
/// screen-space reflections, motion blur) are left out. Motion blur smears each pixel along how the camera's motion
/// since its last pass moved it on the screen.
class PostProcessingBehaviour final : public ImageEffect
{
public:
    std::shared_ptr<PostProcessingProfile> profile;

    const Material* GetPassMaterial(const Camera& camera) override;

private:
    std::shared_ptr<Material> material;
    Matrix4x4 lastWorldToCamera = Matrix4x4::Identity();
    bool seenCamera = false;
};

}  // namespace engine
