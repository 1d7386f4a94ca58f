#pragma once
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAtlas.h"

#include <memory>
#include <string_view>

namespace engine {

/// Atlas and sprite lookups that say what they missed: each gives none with one error line naming the atlas, the
/// sprite and where the atlas was looked for.
class SpriteAtlasLookup
{
public:
    /// Through the resource store, so every caller shares one loaded atlas.
    static std::shared_ptr<SpriteAtlas> Load(std::string_view path);
    static std::shared_ptr<Sprite> GetSprite(const SpriteAtlas* atlas, std::string_view spriteName);
};

}  // namespace engine
