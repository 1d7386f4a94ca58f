#pragma once
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"

#include <memory>

namespace engine {

/// A full-screen pass through a material of the game's own (a snow overlay, say): its shader's image-effect
/// source decides what it draws; the component sets the properties before each frame.
class MaterialImageEffect final : public ImageEffect
{
public:
    std::shared_ptr<Material> material;

    const Material* GetPassMaterial(const Camera& /*camera*/) override { return material.get(); }
};

}  // namespace engine
