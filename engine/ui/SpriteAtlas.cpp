/*
 * Stores shared sprites in a map keyed by name, for lookup and for listing in order.
 */
#include "engine/ui/SpriteAtlas.h"

#include "engine/core/Log.h"

namespace engine {

void SpriteAtlas::Add(std::shared_ptr<Sprite> sprite)
{
    if (!sprite) {
        Log::Error("A none sprite was added to atlas '" + name + "'; it is ignored.");
        return;
    }
    // Copied before the sprite is moved into the map. The key is fixed here: renaming the sprite
    // later does not change the name it is found under.
    std::string key = sprite->GetName();
    sprites[std::move(key)] = std::move(sprite);
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view spriteName) const
{
    const auto found = sprites.find(spriteName);
    return found == sprites.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<Sprite>> SpriteAtlas::GetSprites() const
{
    std::vector<std::shared_ptr<Sprite>> all;
    all.reserve(sprites.size());
    for (const auto& [spriteName, sprite] : sprites)
        all.push_back(sprite);
    return all;
}

}  // namespace engine
