#pragma once
#include "engine/ui/Sprite.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A named set of sprites, usually cut from one packed texture; the game looks sprites up by name.
class SpriteAtlas
{
public:
    explicit SpriteAtlas(std::string name = {}) : name(std::move(name)) {}

    const std::string& GetName() const { return name; }
    /// Adds or replaces the sprite of the sprite's own name.
    void Add(std::shared_ptr<Sprite> sprite);
    /// None when the atlas has no sprite of that name.
    std::shared_ptr<Sprite> GetSprite(std::string_view spriteName) const;
    int GetSpriteCount() const { return int(sprites.size()); }
    /// Every sprite, in name order.
    std::vector<std::shared_ptr<Sprite>> GetSprites() const;

private:
    std::string name;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
};

}  // namespace engine
