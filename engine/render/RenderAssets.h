#pragma once
#include "engine/core/Resources.h"
#include "engine/render/ModelLoader.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"

#include <memory>
#include <string_view>

namespace engine {

// Include this header where Resources::Load<Texture2D>, Load<Sprite> or Load<ModelData> is called.

/// "Prefabs/UI/Tatto/Tatto3" reads assets/Prefabs/UI/Tatto/Tatto3.png (or .jpg, .tga); the texture is named after
/// the file.
template <>
struct ResourceLoader<Texture2D>
{
    static std::shared_ptr<Texture2D> Load(std::string_view path);
};

/// "Prefabs/UI/Card/3" as a sprite of the whole texture at that path (the texture loaded and cached as above).
template <>
struct ResourceLoader<Sprite>
{
    static std::shared_ptr<Sprite> Load(std::string_view path);
};

/// "Models/Gun" reads assets/Models/Gun.glb or .gltf.
template <>
struct ResourceLoader<ModelData>
{
    static std::shared_ptr<ModelData> Load(std::string_view path);
};

}  // namespace engine
