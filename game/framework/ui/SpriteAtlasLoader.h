#pragma once
#include "engine/core/Resources.h"
#include "engine/ui/SpriteAtlas.h"

#include <memory>
#include <string_view>

// Serves "Prefabs/UI/<atlas>" from the atlas's sprite folder, assets/sprites/<atlas>/, one sprite per picture by
// its file name. Until the pictures are packed, every sprite is drawn from a plain white texture.
template <>
struct engine::ResourceLoader<engine::SpriteAtlas>
{
    // None when the path is not under "Prefabs/UI/" or there is no such folder.
    static std::shared_ptr<engine::SpriteAtlas> Load(std::string_view path);
};
