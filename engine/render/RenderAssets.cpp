/*
 * Turns a path without an extension into a texture, sprite or model by trying known extensions in
 * a fixed order under the assets root; when no file matches, the result is null.
 */
#include "engine/render/RenderAssets.h"

#include "engine/render/ImageIO.h"

#include <array>
#include <filesystem>
#include <string>

namespace engine {

std::shared_ptr<Texture2D> ResourceLoader<Texture2D>::Load(std::string_view path)
{
    static constexpr std::array<const char*, 4> extensions = {".png", ".jpg", ".jpeg", ".tga"};
    for (const char* extension : extensions) {
        const std::filesystem::path file = Resources::GetAssetsRoot() / (std::string(path) + extension);
        if (std::filesystem::exists(file)) return ImageIO::LoadImageFile(file);
    }
    return nullptr;
}

std::shared_ptr<Sprite> ResourceLoader<Sprite>::Load(std::string_view path)
{
    // Goes through Resources, not straight to the loader above, so the sprite shares the cached
    // texture.
    std::shared_ptr<Texture2D> texture = Resources::Load<Texture2D>(path);
    return texture ? Sprite::Create(std::move(texture)) : nullptr;
}

std::shared_ptr<ModelData> ResourceLoader<ModelData>::Load(std::string_view path)
{
    for (const char* extension : {".glb", ".gltf"}) {
        const std::filesystem::path file = Resources::GetAssetsRoot() / (std::string(path) + extension);
        if (!std::filesystem::exists(file)) continue;
        // The first file found decides: a .glb that fails to load gives null, even with a .gltf
        // beside it.
        std::optional<ModelData> model = ModelLoader::Load(file);
        return model ? std::make_shared<ModelData>(std::move(*model)) : nullptr;
    }
    return nullptr;
}

}  // namespace engine
