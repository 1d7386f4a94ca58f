/*
 * Compares the atlases packed by the build with the sprite list and the rasterised pictures they
 * were made from. ReadSpriteList supplies the expected names and sizes, Load fetches an atlas
 * through Resources while SH_ATLAS_DIR points at the packed folder, and the tests then compare
 * sprites pixel by pixel. The checks cover the set of atlases, sprite contents, the repeated edge
 * around sprites and overlap within a page.
 */
#include "engine/atlas/SpriteAtlasLoader.h"

#include "engine/core/Resources.h"
#include "engine/render/ImageIO.h"
#include "tests/engine/atlas/BuiltAtlases.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ListedSprite
{
    std::string atlas;
    std::string name;
    int width = 0;
    int height = 0;
};

// Each line holds a path, a width and a height, as in "WeaponAtlas/AK47 256 128". Blank lines and
// lines starting with # are skipped, and a file that cannot be opened gives an empty list.
std::vector<ListedSprite> ReadSpriteList()
{
    std::vector<ListedSprite> sprites;
    std::ifstream in{std::string(atlas_test::SpriteList)};
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line.starts_with('#')) continue;
        std::istringstream fields(line);
        std::string path;
        ListedSprite sprite;
        fields >> path >> sprite.width >> sprite.height;
        // Splits at the first slash, so any later slash stays in the sprite name. Without a slash,
        // both the atlas and the name become the whole path, because npos + 1 wraps to 0.
        const auto slash = path.find('/');
        sprite.atlas = path.substr(0, slash);
        sprite.name = path.substr(slash + 1);
        sprites.push_back(sprite);
    }
    return sprites;
}

// The atlases this build tree packed from assets/sprites, loaded the way the game loads them.
class BuiltAtlasesTest : public ::testing::Test
{
protected:
    // Has to be set before the first Load of a test, and replaces any value already in the
    // environment.
    void SetUp() override { setenv("SH_ATLAS_DIR", std::string(atlas_test::PackedAtlasFolder).c_str(), 1); }
    void TearDown() override
    {
        // The test body's own handles are gone by now, so they do not keep an atlas in use during
        // the unload.
        engine::Resources::UnloadUnusedAssets();
        unsetenv("SH_ATLAS_DIR");
    }

    std::shared_ptr<engine::SpriteAtlas> Load(const std::string& atlas)
    {
        return engine::Resources::Load<engine::SpriteAtlas>("Prefabs/UI/" + atlas);
    }

    // A member, so it is in place before SetUp and covers the whole test.
    testing_support::LogCapture log;
};

TEST_F(BuiltAtlasesTest, TheTenAtlasesAreListedAndLoad)
{
    // A set keeps one entry per atlas however many sprites it lists, and the comparison below
    // fails on a missing atlas as well as on an extra one.
    std::set<std::string> listed;
    for (const auto& sprite : ReadSpriteList())
        listed.insert(sprite.atlas);
    const std::set<std::string> expected = {"CountryAtlas", "WeaponAtlas", "AvatarAtlas",   "EquipIconAtlas",
                                            "SkillAtlas",   "NumberAtlas", "RankIconAtlas", "PhizAtlas",
                                            "ModeAtlas",    "OtherAtlas"};
    EXPECT_EQ(listed, expected);
    for (const auto& atlas : expected)
        EXPECT_NE(Load(atlas), nullptr) << atlas << " is not packed in " << atlas_test::PackedAtlasFolder;
    EXPECT_TRUE(log.Errors().empty());
}

// Every listed sprite is in its atlas at its listed size, and its pixels are the rasterised picture's, which
// catches a sprite cut from the wrong place or upside down.
TEST_F(BuiltAtlasesTest, EveryListedSpriteIsFoundWithItsSizeAndPicture)
{
    const auto sprites = ReadSpriteList();
    // An unreadable list would otherwise skip the loop and pass without checking anything.
    ASSERT_FALSE(sprites.empty());
    for (const ListedSprite& listed : sprites) {
        SCOPED_TRACE(listed.atlas + "/" + listed.name);
        const auto atlas = Load(listed.atlas);
        ASSERT_NE(atlas, nullptr);
        const auto sprite = atlas->GetSprite(listed.name);
        ASSERT_NE(sprite, nullptr);
        const engine::Rect rect = sprite->GetRect();
        EXPECT_EQ(rect.width, float(listed.width));
        EXPECT_EQ(rect.height, float(listed.height));

        // The picture lies at <raster folder>/<atlas>/<sprite>.png and holds the sprite alone, so
        // its pixels are counted from (0, 0).
        const auto picture = engine::ImageIO::LoadImageFile(std::filesystem::path(atlas_test::RasterFolder) /
                                                            listed.atlas / (listed.name + ".png"));
        ASSERT_NE(picture, nullptr);
        // Differences are summed and checked once, which gives one failure per sprite instead of
        // one per pixel.
        int differing = 0;
        int opaque = 0;
        for (int y = 0; y < listed.height; ++y)
            for (int x = 0; x < listed.width; ++x) {
                // The sprite's rectangle gives its corner within the page, so (x, y) in the
                // picture is matched with that corner plus (x, y).
                const engine::Color32 packed = sprite->GetTexture()->GetPixel(int(rect.x) + x, int(rect.y) + y);
                differing += packed != picture->GetPixel(x, y);
                opaque += packed.a > 0;
            }
        EXPECT_EQ(differing, 0);
        // A blank picture would match a blank sprite exactly, so equality alone is not enough.
        EXPECT_GT(opaque, 0) << "the sprite is blank";
    }
}

// The pixel ring around each sprite repeats its edge, so a filtered edge (a flag's border) keeps its colour.
TEST_F(BuiltAtlasesTest, EdgesAreRepeatedIntoThePaddingAroundEachSprite)
{
    for (const ListedSprite& listed : ReadSpriteList()) {
        SCOPED_TRACE(listed.atlas + "/" + listed.name);
        const auto atlas = Load(listed.atlas);
        ASSERT_NE(atlas, nullptr);
        const auto sprite = atlas->GetSprite(listed.name);
        ASSERT_NE(sprite, nullptr);
        const auto picture = engine::ImageIO::LoadImageFile(std::filesystem::path(atlas_test::RasterFolder) /
                                                            listed.atlas / (listed.name + ".png"));
        ASSERT_NE(picture, nullptr);
        const engine::Rect rect = sprite->GetRect();
        int differing = 0;
        // Runs one pixel past the sprite on every side. For a 2x2 sprite that is a 4x4 block, of
        // which the inner 4 are skipped and 12 ring pixels, corners included, are compared.
        for (int y = -1; y <= listed.height; ++y)
            for (int x = -1; x <= listed.width; ++x) {
                if (x >= 0 && y >= 0 && x < listed.width && y < listed.height) continue;
                // The picture's GetPixel clamps to its edge, which is what the ring must hold.
                differing +=
                    sprite->GetTexture()->GetPixel(int(rect.x) + x, int(rect.y) + y) != picture->GetPixel(x, y);
            }
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(BuiltAtlasesTest, SpritesOfOnePageDoNotOverlap)
{
    for (const char* name : {"WeaponAtlas", "CountryAtlas", "OtherAtlas"}) {
        const auto atlas = Load(name);
        ASSERT_NE(atlas, nullptr) << name;
        const auto sprites = atlas->GetSprites();
        for (std::size_t i = 0; i < sprites.size(); ++i)
            for (std::size_t j = 0; j < i; ++j) {
                // Sprites with different textures lie on different pages, where equal coordinates
                // do not clash.
                if (sprites[i]->GetTexture() != sprites[j]->GetTexture()) continue;
                const engine::Rect a = sprites[i]->GetRect();
                const engine::Rect b = sprites[j]->GetRect();
                // Touching edges count as apart, since a rectangle's maximum is the first
                // coordinate beyond it.
                const bool apart =
                    a.XMax() <= b.XMin() || b.XMax() <= a.XMin() || a.YMax() <= b.YMin() || b.YMax() <= a.YMin();
                EXPECT_TRUE(apart) << name << ": " << sprites[i]->GetName() << " and " << sprites[j]->GetName();
            }
    }
}

}  // namespace
