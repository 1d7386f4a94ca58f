/*
 * Looks up atlases and their sprites and logs an error for each miss before returning null. The
 * two calls chain: a null atlas from Load can go straight into GetSprite, which then logs the
 * sprite's name.
 */
#include "engine/atlas/SpriteAtlasLookup.h"

#include "engine/atlas/AtlasFolder.h"
#include "engine/atlas/SpriteAtlasLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <string>

namespace engine {

std::shared_ptr<SpriteAtlas> SpriteAtlasLookup::Load(std::string_view path)
{
    auto atlas = Resources::Load<SpriteAtlas>(path);
    // The loader returns null without a line when the index file is missing, so the miss is
    // reported here.
    if (!atlas)
        Log::Error("Sprite atlas '" + std::string(path) + "' is not among the packed atlases in '" +
                   AtlasFolder::Get().string() +
                   "' (build the packed_atlases target or point SH_ATLAS_DIR at its output); its sprites are missing.");
    return atlas;
}

std::shared_ptr<Sprite> SpriteAtlasLookup::GetSprite(const SpriteAtlas* atlas, std::string_view spriteName)
{
    if (!atlas) {
        Log::Error("Sprite '" + std::string(spriteName) + "' was asked of an atlas that did not load; none is drawn.");
        return nullptr;
    }
    auto sprite = atlas->GetSprite(spriteName);
    // Worded apart from the null atlas above, so the log tells a wrong sprite name from a failed
    // load.
    if (!sprite)
        Log::Error("Sprite atlas '" + atlas->GetName() + "' has no sprite '" + std::string(spriteName) +
                   "'; none is drawn.");
    return sprite;
}

}  // namespace engine
