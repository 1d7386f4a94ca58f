// Packs the rasterised sprites of one atlas into page PNGs and the JSON index the game loads the atlas from.
//
//   atlaspack --atlas WeaponAtlas --list assets/sprites/sprites.txt --images <raster>/WeaponAtlas --out <atlases>
//
// The list names every sprite as "<Atlas>/<sprite> <width> <height>"; the images folder holds <sprite>.png at that
// size. A sprite whose picture is missing or of another size is left out with an error line, so one bad source
// does not stop the build; the atlas tests then name it.

#include "engine/atlas/AtlasIndex.h"
#include "engine/atlas/AtlasPacker.h"
#include "engine/core/Log.h"
#include "engine/render/ImageIO.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

struct ListedSprite
{
    std::string name;
    int width = 0;
    int height = 0;
};

struct LoadedSprite
{
    std::string name;
    std::shared_ptr<engine::Texture2D> image;
};

std::vector<ListedSprite> ReadList(const std::filesystem::path& list, const std::string& atlas)
{
    std::vector<ListedSprite> sprites;
    std::ifstream in(list);
    if (!in) {
        engine::Log::Error("The sprite list '" + list.string() + "' does not open.");
        return sprites;
    }
    const std::string prefix = atlas + "/";
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line.starts_with('#') || !line.starts_with(prefix)) continue;
        std::istringstream fields(line.substr(prefix.size()));
        ListedSprite sprite;
        if (!(fields >> sprite.name >> sprite.width >> sprite.height) || sprite.width <= 0 || sprite.height <= 0) {
            engine::Log::Error(list.string() + ":" + std::to_string(number) + ": not '<atlas>/<sprite> <width> " +
                               "<height>'; the line is skipped.");
            continue;
        }
        sprites.push_back(std::move(sprite));
    }
    return sprites;
}

std::vector<LoadedSprite> LoadImages(const std::vector<ListedSprite>& listed, const std::filesystem::path& folder)
{
    std::vector<LoadedSprite> loaded;
    for (const ListedSprite& sprite : listed) {
        const std::filesystem::path file = folder / (sprite.name + ".png");
        auto image = engine::ImageIO::LoadImageFile(file);
        if (!image) {
            engine::Log::Error("Sprite picture '" + file.string() + "' does not load; the sprite is left out.");
            continue;
        }
        if (image->GetWidth() != sprite.width || image->GetHeight() != sprite.height) {
            engine::Log::Error("Sprite picture '" + file.string() + "' is " + std::to_string(image->GetWidth()) + "x" +
                               std::to_string(image->GetHeight()) + ", not the listed " + std::to_string(sprite.width) +
                               "x" + std::to_string(sprite.height) + "; the sprite is left out.");
            continue;
        }
        loaded.push_back({sprite.name, std::move(image)});
    }
    return loaded;
}

// Copies the sprite to (x, y) and repeats its outermost pixels into the padding around it, so bilinear filtering at
// the sprite's edge reads the sprite's own colour rather than a neighbour or transparency.
void Blit(const engine::Texture2D& image, std::vector<engine::Color32>& page, engine::AtlasPacker::Size pageSize, int x,
          int y, int padding)
{
    for (int row = -padding; row < image.GetHeight() + padding; ++row)
        for (int column = -padding; column < image.GetWidth() + padding; ++column) {
            const int toX = x + column;
            const int toY = y + row;
            if (toX < 0 || toY < 0 || toX >= pageSize.width || toY >= pageSize.height) continue;
            page[std::size_t(toY) * pageSize.width + toX] = image.GetPixel(column, row);  // GetPixel clamps
        }
}

bool WriteText(const std::filesystem::path& file, const std::string& text)
{
    // Written aside and renamed, so a build stopped halfway never leaves an index that reads but is cut short.
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!(out << text) || !out.flush()) return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    return !error;
}

std::string PageFile(const std::string& atlas, int page)
{
    return page == 0 ? atlas + ".png" : atlas + "." + std::to_string(page) + ".png";
}

int Pack(const std::string& atlas, const std::vector<LoadedSprite>& sprites, const std::filesystem::path& out,
         int maxPageSize, int padding)
{
    std::vector<engine::AtlasPacker::Size> sizes;
    for (const LoadedSprite& sprite : sprites)
        sizes.push_back({sprite.image->GetWidth(), sprite.image->GetHeight()});
    const auto packed = engine::AtlasPacker::Pack(sizes, maxPageSize, padding);

    std::vector<std::vector<engine::Color32>> pixels;
    engine::AtlasIndex index{atlas, {}, {}};
    for (std::size_t page = 0; page < packed.pages.size(); ++page) {
        const auto size = packed.pages[page];
        pixels.emplace_back(std::size_t(size.width) * size.height, engine::Color32(0, 0, 0, 0));
        index.pages.push_back({PageFile(atlas, int(page)), size.width, size.height});
    }
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const auto placement = packed.placements[i];
        const auto& image = *sprites[i].image;
        if (placement.page < 0) {
            engine::Log::Error("Sprite '" + atlas + "/" + sprites[i].name + "' is larger than a page of " +
                               std::to_string(maxPageSize) + " pixels; it is left out.");
            continue;
        }
        Blit(image, pixels[placement.page], packed.pages[placement.page], placement.x, placement.y, padding);
        index.sprites.push_back(
            {sprites[i].name,
             placement.page,
             engine::Rect(float(placement.x), float(placement.y), float(image.GetWidth()), float(image.GetHeight())),
             {0.5f, 0.5f},
             engine::Vector4::Zero()});
    }

    std::error_code error;
    std::filesystem::create_directories(out, error);
    for (std::size_t page = 0; page < pixels.size(); ++page) {
        const auto size = packed.pages[page];
        if (!engine::ImageIO::WritePNG(out / index.pages[page].file, size.width, size.height, pixels[page])) return 1;
    }
    // The index last: it is the build's output stamp, newer than every page it names.
    if (!WriteText(out / (atlas + ".json"), index.ToJson())) {
        engine::Log::Error("The atlas index '" + (out / (atlas + ".json")).string() + "' could not be written.");
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Packs the rasterised sprites of one atlas into page PNGs and a JSON index."};
    std::string atlas;
    std::filesystem::path list;
    std::filesystem::path images;
    std::filesystem::path out;
    int maxPageSize = 2048;  // the largest texture every GLES 3.0 device takes
    int padding = 1;
    app.add_option("--atlas", atlas, "atlas name, the prefix of its lines in the list")->required();
    app.add_option("--list", list, "sprites.txt: '<atlas>/<sprite> <width> <height>' a line")->required();
    app.add_option("--images", images, "folder of the atlas's rasterised <sprite>.png")->required();
    app.add_option("--out", out, "folder for <atlas>.json and its pages")->required();
    app.add_option("--max-page", maxPageSize, "largest page side in pixels")->check(CLI::Range(16, 16384));
    app.add_option("--padding", padding, "pixels of extruded edge around each sprite")->check(CLI::Range(0, 16));
    CLI11_PARSE(app, argc, argv);

    engine::Log::SetEchoToStderr(true);
    const auto listed = ReadList(list, atlas);
    if (listed.empty()) engine::Log::Error("The sprite list '" + list.string() + "' names no sprite of " + atlas + ".");
    return Pack(atlas, LoadImages(listed, images), out, maxPageSize, padding);
}
