/*
 * Builds an atlas from a folder listing: each .svg file adds a white sprite under its file name,
 * and the picture itself is not read.
 */
#include "game/framework/ui/SpriteAtlasLoader.h"

#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"

#include <filesystem>
#include <string>
#include <system_error>

std::shared_ptr<engine::SpriteAtlas> engine::ResourceLoader<engine::SpriteAtlas>::Load(std::string_view path)
{
    constexpr std::string_view prefix = "Prefabs/UI/";
    if (!path.starts_with(prefix)) return nullptr;
    const std::string name(path.substr(prefix.size()));
    const std::filesystem::path folder = engine::Resources::GetAssetsRoot() / "sprites" / name;
    std::error_code error;
    // An empty name is refused because the folder would then be the sprites root. The error code
    // makes a failed check give false instead of throwing.
    if (name.empty() || !std::filesystem::is_directory(folder, error)) return nullptr;
    auto atlas = std::make_shared<engine::SpriteAtlas>(name);
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() != ".svg") continue;
        auto sprite = engine::Sprite::Create(engine::Texture2D::WhiteTexture());
        sprite->SetName(entry.path().stem().string());
        atlas->Add(sprite);
    }
    return atlas;
}
