#pragma once
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/PostProcessingProfile.h"

#include <memory>

namespace engine {

/// The post-processing stack on a camera, driven by its profile. Each effect is drawn at a simple quality in one
/// pass; at quality levels below 2 ("Simple") the costly ones (bloom, depth of field, ambient occlusion) are
/// left out. Screen-space reflections and motion blur are kept in the profile but not drawn.
class PostProcessingBehaviour final : public ImageEffect
{
public:
    std::shared_ptr<PostProcessingProfile> profile;

    const Material* GetPassMaterial(const Camera& camera) override;

private:
    std::shared_ptr<Material> material;
};

}  // namespace engine
