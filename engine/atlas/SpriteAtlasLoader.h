#pragma once
#include "engine/core/Resources.h"
#include "engine/ui/SpriteAtlas.h"

#include <memory>
#include <string_view>

/// Serves "Prefabs/UI/<Atlas>" from the packed atlas `<Atlas>.json` of AtlasFolder, every sprite cut from its
/// page texture. None without a line when there is no such index (the caller says what it missed); none with an
/// error line when the index is broken; a page that does not load drops its sprites with an error line.
template <>
struct engine::ResourceLoader<engine::SpriteAtlas>
{
    static std::shared_ptr<engine::SpriteAtlas> Load(std::string_view path);
};
