#pragma once
#include "game/framework/ui/SpriteAtlasEnum.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class Sprite;
class SpriteAtlas;
}  // namespace engine

namespace game::medium {

// What the loading screen, the cards and the localised texts ask of the game-state facade, in one place.
bool IsLoadFinished();
void AddSpriteAtlas(const std::string& name, std::shared_ptr<engine::SpriteAtlas> atlas);
std::shared_ptr<engine::Sprite> GetUISprite(SpriteAtlasEnum atlas, const std::string& spriteName);
// None when the language table has no such key.
std::optional<std::string> GetLocalText(const std::string& key);

}  // namespace game::medium
