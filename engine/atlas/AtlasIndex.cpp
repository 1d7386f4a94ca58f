/*
 * Writes an atlas index as JSON text and reads it back. ToJson and Parse share the same keys and
 * number orders, so a change to one side needs the other. The reading helpers throw on bad input
 * and Parse catches, so a caller gets a complete index or none. Pages are read before sprites
 * because each sprite's page number is checked against the page count.
 */
#include "engine/atlas/AtlasIndex.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using Json = nlohmann::json;

Json ToJson(const AtlasIndex::Entry& entry)
{
    return {{"name", entry.name},
            {"page", entry.page},
            {"rect", {entry.rect.x, entry.rect.y, entry.rect.width, entry.rect.height}},
            {"pivot", {entry.pivot.x, entry.pivot.y}},
            {"border", {entry.border.x, entry.border.y, entry.border.z, entry.border.w}}};
}

// Throws nlohmann's exceptions on a wrong shape; Parse turns them into one error line.
std::vector<float> Numbers(const Json& object, const char* key, std::size_t count)
{
    // A missing key or a value that is not an array throws here; the count check below lets
    // callers index the result without tests of their own.
    auto values = object.at(key).get<std::vector<float>>();
    if (values.size() != count)
        throw std::out_of_range(std::string("'") + key + "' needs " + std::to_string(count) + " numbers");
    return values;
}

AtlasIndex::Entry EntryFrom(const Json& object, std::size_t pageCount)
{
    AtlasIndex::Entry entry;
    entry.name = object.at("name").get<std::string>();
    // A sprite without a page belongs to page 0, which must still be listed.
    entry.page = object.value("page", 0);
    if (entry.page < 0 || std::size_t(entry.page) >= pageCount)
        throw std::out_of_range("sprite '" + entry.name + "' is on page " + std::to_string(entry.page) +
                                ", which is not listed");
    const auto rect = Numbers(object, "rect", 4);
    entry.rect = Rect(rect[0], rect[1], rect[2], rect[3]);
    // Pivot and border may be missing and then keep Entry's defaults, but one with the wrong count
    // of numbers fails the whole index.
    if (object.contains("pivot")) {
        const auto pivot = Numbers(object, "pivot", 2);
        entry.pivot = Vector2(pivot[0], pivot[1]);
    }
    if (object.contains("border")) {
        const auto border = Numbers(object, "border", 4);
        entry.border = Vector4(border[0], border[1], border[2], border[3]);
    }
    return entry;
}

}  // namespace

std::string AtlasIndex::ToJson() const
{
    // Made an array at once, so an index without pages writes [] and not null.
    Json pageList = Json::array();
    for (const Page& page : pages)
        pageList.push_back({{"file", page.file}, {"width", page.width}, {"height", page.height}});
    Json spriteList = Json::array();
    // Qualified because inside the member function the plain name finds the member ToJson, which
    // takes no arguments.
    for (const Entry& entry : sprites)
        spriteList.push_back(engine::ToJson(entry));
    const Json document = {{"name", name}, {"pages", pageList}, {"sprites", spriteList}};
    return document.dump(1) + "\n";
}

std::optional<AtlasIndex> AtlasIndex::Parse(std::string_view text, std::string_view source)
{
    try {
        const Json document = Json::parse(text);
        AtlasIndex index;
        index.name = document.at("name").get<std::string>();
        for (const Json& page : document.at("pages"))
            index.pages.push_back(
                {page.at("file").get<std::string>(), page.at("width").get<int>(), page.at("height").get<int>()});
        for (const Json& sprite : document.at("sprites"))
            index.sprites.push_back(EntryFrom(sprite, index.pages.size()));
        return index;
    } catch (const std::exception& error) {
        // Catches the library's exceptions and the out_of_range ones thrown above alike.
        Log::Error("Sprite atlas index '" + std::string(source) + "' does not read (" + error.what() +
                   "); the atlas is not loaded.");
        return std::nullopt;
    }
}

}  // namespace engine
