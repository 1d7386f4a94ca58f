/*
 * Builds a sprite atlas from its index file and page images. Load turns the resource path into an
 * index file name, reads and parses the index, loads the pages it lists and then cuts the sprites
 * out of them. A failure before the pages ends the load with null, while a failed page costs only
 * its own sprites.
 */
#include "engine/atlas/SpriteAtlasLoader.h"

#include "engine/atlas/AtlasFolder.h"
#include "engine/atlas/AtlasIndex.h"
#include "engine/core/Log.h"
#include "engine/render/ImageIO.h"
#include "engine/ui/Sprite.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

namespace {

constexpr std::string_view AtlasPrefix = "Prefabs/UI/";

// None when the file does not open. An empty file gives empty text, which Parse then reports as
// broken.
std::optional<std::string> ReadText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A page must be a plain file name beside the index, so an index can only reach its own folder.
std::shared_ptr<engine::Texture2D> LoadPage(const std::filesystem::path& folder, const engine::AtlasIndex::Page& page,
                                            const std::filesystem::path& indexFile)
{
    const std::filesystem::path file(page.file);
    // The filename of "sub/a.png" is "a.png", so a path with a folder in it differs from its own
    // filename. "." and ".." equal theirs and need tests of their own.
    if (file.empty() || file != file.filename() || file == "." || file == "..") {
        engine::Log::Error("Sprite atlas '" + indexFile.string() + "' names the page '" + page.file +
                           "', which is not a file beside it; its sprites are left out.");
        return nullptr;
    }
    auto texture = engine::ImageIO::LoadImageFile(folder / file);
    if (!texture) {
        engine::Log::Error("Sprite atlas page '" + (folder / file).string() +
                           "' does not load; its sprites are left out.");
        return nullptr;
    }
    if (texture->GetWidth() != page.width || texture->GetHeight() != page.height)
        engine::Log::Error("Sprite atlas page '" + (folder / file).string() + "' is " +
                           std::to_string(texture->GetWidth()) + "x" + std::to_string(texture->GetHeight()) +
                           ", not the indexed " + std::to_string(page.width) + "x" + std::to_string(page.height) +
                           "; its sprites are cut as indexed.");
    texture->SetName(file.stem().string());
    return texture;
}

}  // namespace

std::shared_ptr<engine::SpriteAtlas> engine::ResourceLoader<engine::SpriteAtlas>::Load(std::string_view path)
{
    if (!path.starts_with(AtlasPrefix)) return nullptr;
    // The rest of the path is the atlas name: "Prefabs/UI/Shop" reads Shop.json in the atlas
    // folder.
    const std::string name(path.substr(AtlasPrefix.size()));
    if (name.empty()) return nullptr;
    const std::filesystem::path folder = AtlasFolder::Get();
    const std::filesystem::path indexFile = folder / (name + ".json");
    const auto text = ReadText(indexFile);
    if (!text) return nullptr;
    const auto index = AtlasIndex::Parse(*text, indexFile.string());
    if (!index) return nullptr;

    std::vector<std::shared_ptr<Texture2D>> pages;
    pages.reserve(index->pages.size());
    // A page that fails still takes its place as a null. Were it dropped, the sprites of later
    // pages would be cut from the wrong texture.
    for (const AtlasIndex::Page& page : index->pages)
        pages.push_back(LoadPage(folder, page, indexFile));

    // Named after the requested path; the name inside the index does not count here.
    auto atlas = std::make_shared<SpriteAtlas>(name);
    for (const AtlasIndex::Entry& entry : index->sprites) {
        // In range without a test, since Parse rejects an index with a sprite on an unlisted page.
        const auto& texture = pages[std::size_t(entry.page)];
        if (!texture) continue;
        auto sprite = Sprite::Create(texture, entry.rect, entry.pivot, 100.0f, entry.border);
        // Has to come before Add, where the pointer is moved away.
        sprite->SetName(entry.name);
        atlas->Add(std::move(sprite));
    }
    return atlas;
}
