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
/// since its last pass moved it on the screen. FXAA searches along each edge it finds by luminance and blends
/// across it by where the pixel sits on it; temporal anti-aliasing shifts the image by a sub-pixel step each frame
/// (eight steps of a Halton sequence) and blends it into the camera's reprojected history, clamped to the colours
/// around each pixel so that moving things leave no ghosts.
class PostProcessingBehaviour final : public ImageEffect
{
public:
    std::shared_ptr<PostProcessingProfile> profile;

    const Material* GetPassMaterial(const Camera& camera) override;
    Vector2 GetProjectionJitter() const override { return jitter; }

private:
    Vector2 jitter;
    int jitterIndex = 0;
    std::shared_ptr<Material> material;
    Matrix4x4 lastWorldToCamera = Matrix4x4::Identity();
    bool seenCamera = false;
};

}  // namespace engine
