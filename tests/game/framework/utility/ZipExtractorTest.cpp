/*
 * Unpacks archives made on the spot with libzip and checks both the error text and what is on disk
 * afterwards. MakeZip writes the chosen entries, including links and special files, Extract
 * unpacks them into the target, and FilesBelow lists the result. Where an archive itself is
 * refused, the target folder must not appear, even if earlier entries are good.
 */
#include "game/framework/utility/ZipExtractor.h"

#include "engine/platform/File.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using game::ZipExtractor;

struct ZipEntry
{
    std::string name;
    std::string content;
    unsigned unixKind = S_IFREG;  // S_IFLNK makes a link whose target is `content`
};

// Writes an archive with libzip itself (compressed, so damage shows in the entry's checksum).
void MakeZip(const fs::path& path, const std::vector<ZipEntry>& entries)
{
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(archive, nullptr);
    for (const ZipEntry& entry : entries) {
        zip_int64_t index = 0;
        // back() needs a name that is not empty; a trailing slash marks a folder.
        if (entry.name.back() == '/') {
            index = zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            // libzip reads the buffer at zip_close and does not take ownership of it (the final
            // 0), so entries must live until then.
            zip_source_t* source = zip_source_buffer(archive, entry.content.data(), entry.content.size(), 0);
            index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        }
        ASSERT_GE(index, 0) << entry.name << ": " << zip_strerror(archive);
        // For Unix entries the file mode sits in the upper 16 bits of the attributes, the kind
        // combined with the permissions 0644.
        zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                         zip_uint32_t(entry.unixKind | 0644) << 16);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

// Every file below `folder`, as paths relative to it.
std::vector<std::string> FilesBelow(const fs::path& folder)
{
    std::vector<std::string> files;
    if (!fs::exists(folder)) return files;
    for (const auto& item : fs::recursive_directory_iterator(folder))
        files.push_back(fs::relative(item.path(), folder).generic_string());
    // Directory iteration has no fixed order, so the list is sorted for comparison; it holds
    // folders as well as files.
    std::sort(files.begin(), files.end());
    return files;
}

class ZipExtractorTest : public testing_support::EngineFixture
{
protected:
    fs::path archive = DataDir() / "level.zip";
    fs::path target = DataDir() / "levels" / "yard";
};

TEST_F(ZipExtractorTest, UnpacksFilesAndFoldersIntoTheTarget)
{
    MakeZip(
        archive,
        {{"maps/", ""}, {"maps/yard.json", "{\"w\": 40}"}, {"./readme.txt", "hello"}, {"sounds\\step.wav", "RIFF"}});
    engine::File::CreateDirectories(target);
    engine::File::WriteText(target / "readme.txt", "old");
    EXPECT_EQ(ZipExtractor::Extract(archive, target), "");
    EXPECT_EQ(FilesBelow(target),
              (std::vector<std::string>{"maps", "maps/yard.json", "readme.txt", "sounds", "sounds/step.wav"}));
    EXPECT_EQ(engine::File::ReadText(target / "maps" / "yard.json"), "{\"w\": 40}");
    EXPECT_EQ(engine::File::ReadText(target / "readme.txt"), "hello");
    // Five items below yard plus yard itself make six below levels; a leftover staging folder
    // would add more.
    EXPECT_EQ(FilesBelow(target.parent_path()).size(), FilesBelow(target).size() + 1);  // no staging left
}

TEST_F(ZipExtractorTest, EntryPathsThatLeaveTheFolderAreNotSafe)
{
    for (const char* name : {"../evil.txt", "maps/../../evil.txt", "/etc/evil", "\\evil", "..\\evil", "C:/evil",
                             "C:evil", "", "./", "maps/.."})
        EXPECT_FALSE(ZipExtractor::SafeEntryPath(name)) << name;
    EXPECT_EQ(ZipExtractor::SafeEntryPath("maps/./yard.json"), fs::path("maps/yard.json"));
    // Two dots inside a longer name are ordinary characters; a path climbs where a whole part is
    // "..".
    EXPECT_EQ(ZipExtractor::SafeEntryPath("a..b/c.."), fs::path("a..b/c.."));
}

struct RefusedCase
{
    const char* what;
    std::vector<ZipEntry> entries;
    const char* message;
};

TEST_F(ZipExtractorTest, AnArchiveWithAnEntryThatWouldLeaveTheFolderWritesNothing)
{
    // Each archive opens with a good ok.txt, so the missing target shows that nothing is left from
    // before the bad entry. Climbing two levels from levels/yard lands in the data folder, where
    // escaped.txt is looked for.
    const std::vector<RefusedCase> cases{
        {"climbing", {{"ok.txt", "x"}, {"../../escaped.txt", "x"}}, "outside the folder"},
        {"absolute", {{"ok.txt", "x"}, {(DataDir() / "escaped.txt").string(), "x"}}, "outside the folder"},
        {"a link", {{"ok.txt", "x"}, {"link", DataDir().string(), S_IFLNK}, {"link/escaped.txt", "x"}}, "a link"},
        {"a device", {{"ok.txt", "x"}, {"null", "", S_IFCHR}}, "special file"},
    };
    for (const RefusedCase& c : cases) {
        MakeZip(archive, c.entries);
        const std::string error = ZipExtractor::Extract(archive, target);
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
        EXPECT_FALSE(fs::exists(target)) << c.what;
        EXPECT_FALSE(fs::exists(DataDir() / "escaped.txt")) << c.what;
        EXPECT_FALSE(fs::exists(DataDir().parent_path() / "escaped.txt")) << c.what;
    }
}

TEST_F(ZipExtractorTest, ALinkAlreadyInTheTargetIsNotFollowed)
{
    const fs::path outside = DataDir() / "outside";
    fs::create_directories(outside);
    fs::create_directories(target);
    // maps leads out of the target, so writing maps/yard.json by its plain path would put the file
    // in outside.
    fs::create_directory_symlink(outside, target / "maps");
    MakeZip(archive, {{"maps/yard.json", "{}"}});
    EXPECT_NE(ZipExtractor::Extract(archive, target).find("through a link"), std::string::npos);
    EXPECT_TRUE(FilesBelow(outside).empty());
}

TEST_F(ZipExtractorTest, ADamagedOrCutArchiveWritesNothing)
{
    const std::string level(20000, 'L');
    MakeZip(archive, {{"first.txt", "fine"}, {"second.bin", level}});
    auto bytes = *engine::File::ReadBytes(archive);

    auto damaged = bytes;
    // The - 1 leaves out the literal's closing zero. The first match is in the local header, as
    // the central directory follows the entries.
    const auto at = std::search(damaged.begin(), damaged.end(), std::begin("second.bin"), std::end("second.bin") - 1);
    ASSERT_NE(at, damaged.end());
    at[20] ^= 0x5a;  // inside the compressed data behind the second entry's local header
    ASSERT_TRUE(engine::File::WriteBytes(archive, damaged));
    EXPECT_NE(ZipExtractor::Extract(archive, target), "");
    EXPECT_FALSE(fs::exists(target));

    // The list of entries stands at the end of a zip archive, so the first half alone cannot be
    // opened.
    bytes.resize(bytes.size() / 2);
    ASSERT_TRUE(engine::File::WriteBytes(archive, bytes));
    EXPECT_NE(ZipExtractor::Extract(archive, target).find("not a readable zip archive"), std::string::npos);
    EXPECT_NE(ZipExtractor::Extract(DataDir() / "missing.zip", target), "");
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(FilesBelow(target.parent_path()).size(), 0u);
}

}  // namespace
