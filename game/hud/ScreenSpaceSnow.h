#pragma once
#include "engine/core/Color.h"
#include "engine/render/ImageEffect.h"

#include <memory>

namespace engine {
class Material;
class Texture2D;
}  // namespace engine

namespace game {

// Snow drawn over the camera's image on every surface that faces up, from the scene's depth and normals.
class ScreenSpaceSnow final : public engine::ImageEffect
{
public:
    static constexpr const char* ShaderName = "Vrel/ScreenSpaceSnow";

    std::shared_ptr<engine::Texture2D> SnowTexture;
    engine::Color SnowColor = engine::Color::White();
    float SnowTextureScale = 0.1f;
    float BottomThreshold = 0.0f;
    float TopThreshold = 1.0f;
    std::shared_ptr<engine::Material> _material;

    const engine::Material* GetPassMaterial(const engine::Camera& camera) override;

protected:
    void OnEnable() override;
};

}  // namespace game
