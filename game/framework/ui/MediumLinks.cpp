/*
 * Answers requests for sprites and localised texts from one Store, held as an engine subsystem. An
 * atlas has to be added by name before GetUISprite can find it, while the language rows load on
 * the first lookup of a non-empty key and are kept. The language setting is read at each lookup,
 * so a change applies to the next one.
 */
#include "game/framework/ui/MediumLinks.h"

#include "engine/core/Engine.h"
#include "engine/core/Subsystem.h"
#include "engine/ui/SpriteAtlas.h"
#include "game/framework/data/DataManager.h"
#include "game/framework/data/LanguageData.h"
#include "game/framework/save/SaveData.h"

#include <map>
#include <stdexcept>
#include <vector>

namespace game::medium {

namespace {
// Stands in for the game-state facade's atlas dictionary and language rows until that facade is in the build.
struct Store : engine::Subsystem
{
    std::map<std::string, std::shared_ptr<engine::SpriteAtlas>> atlases;
    std::optional<std::vector<LanguageData>> rows;
};

Store& Get() { return engine::Engine::Current().GetSubsystem<Store>(); }

// Returns a pointer into the row, so the row must outlive its use; codes not listed give English.
const std::string* Column(const LanguageData& row, int language)
{
    switch (language) {
    case 1:
        return &row.Arabic;
    case 6:
    case 40:
        return &row.Chinese;
    case 15:
        return &row.Germany;
    case 22:
        return &row.Japanese;
    case 23:
        return &row.Korean;
    case 28:
        return &row.Portugal;
    case 30:
        return &row.Russian;
    default:
        return &row.English;
    }
}
}  // namespace

bool IsLoadFinished() { return true; }

void AddSpriteAtlas(const std::string& name, std::shared_ptr<engine::SpriteAtlas> atlas)
{
    // A name already present keeps its first atlas, and the second one throws.
    if (!Get().atlases.emplace(name, std::move(atlas)).second)
        throw std::invalid_argument("An item with the same key has already been added. Key: " + name);
}

std::shared_ptr<engine::Sprite> GetUISprite(SpriteAtlasEnum atlas, const std::string& spriteName)
{
    const auto found = Get().atlases.find(std::string(ToString(atlas)));
    if (found == Get().atlases.end() || !found->second) return nullptr;
    return found->second->GetSprite(spriteName);
}

std::optional<std::string> GetLocalText(const std::string& key)
{
    // An empty key gives an empty text rather than none, and does not load the table.
    if (key.empty()) return std::string();
    Store& store = Get();
    if (!store.rows) {
        // The optional stays set even when the rows are cleared below, so the load is not repeated
        // on later lookups.
        store.rows.emplace();
        if (DataManager::Instance()->CreateData(*store.rows)) store.rows->clear();
    }
    const int language = SaveData::Instance().SystemData.Language;
    for (const LanguageData& row : *store.rows)
        if (row.Id == key) return *Column(row, language);
    return std::nullopt;
}

}  // namespace game::medium
