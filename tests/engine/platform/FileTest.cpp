/*
 * Checks file helpers on real temporary folders, above all the atomic replace. A replace goes
 * through WriteTemporary, Flush, KeepBackup and Commit in that order, and the target keeps its old
 * content until Commit. The kill tests stop after each step and then run a complete replace over
 * the leftovers. The remaining tests cover byte-exact reading and writing, missing files, folder
 * creation and listing by pattern.
 */
#include "engine/platform/File.h"
#include "engine/platform/AtomicFileWriter.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace {
using platform_tests::ReadFile;
using platform_tests::TempFolder;
using platform_tests::WriteFile;

// How far a replace got before the process died.
enum class DiesAfter
{
    // The values follow the order of the writer's steps, and each means that the steps up to and
    // including it were completed.
    Nothing,
    WriteTemporary,
    Flush,
    KeepBackup,
    Commit
};

struct KillCase
{
    const char* name;
    DiesAfter diesAfter;
    // True only for the case that reaches Commit, the step that changes what a reader of the
    // target sees.
    bool expectNew;
};

void PrintTo(const KillCase& c, std::ostream* out) { *out << c.name; }

class AtomicReplaceKillTest : public ::testing::TestWithParam<KillCase>
{};

// Runs the writer's steps up to the case's point and then abandons it, as a killed process would.
void RunUntil(const std::filesystem::path& target, const std::string& content, DiesAfter diesAfter)
{
    // An ASSERT that fails in this helper returns from the helper only, so the calling test
    // carries on with its own checks.
    engine::AtomicFileWriter writer(target);
    if (diesAfter == DiesAfter::Nothing) return;
    ASSERT_TRUE(writer.WriteTemporary(content));
    if (diesAfter == DiesAfter::WriteTemporary) return;
    ASSERT_TRUE(writer.Flush());
    if (diesAfter == DiesAfter::Flush) return;
    ASSERT_TRUE(writer.KeepBackup());
    if (diesAfter == DiesAfter::KeepBackup) return;
    ASSERT_TRUE(writer.Commit());
}

TEST_P(AtomicReplaceKillTest, LeavesTheOldOrTheNewFileWhole)
{
    TempFolder folder;
    const auto target = folder / "Save";
    // The old content is shorter than the new, so a mixed or cut file could equal neither string.
    WriteFile(target, "old content");

    RunUntil(target, "new content, longer than the old", GetParam().diesAfter);

    EXPECT_EQ(ReadFile(target), GetParam().expectNew ? "new content, longer than the old" : "old content");

    // The next run's writer is not disturbed by what the dead one left behind.
    const std::string before = ReadFile(target);
    // The last argument asks for a backup, which must hold whatever the target held just before:
    // the old content in four cases, the new content after a commit.
    ASSERT_TRUE(engine::File::ReplaceAtomically(target, "third", true));
    EXPECT_EQ(ReadFile(target), "third");
    EXPECT_EQ(ReadFile(engine::File::BackupPath(target)), before);
}

INSTANTIATE_TEST_SUITE_P(File, AtomicReplaceKillTest,
                         ::testing::Values(KillCase{"BeforeWriting", DiesAfter::Nothing, false},
                                           KillCase{"AfterTheTemporaryFile", DiesAfter::WriteTemporary, false},
                                           KillCase{"AfterTheFlush", DiesAfter::Flush, false},
                                           KillCase{"AfterTheBackup", DiesAfter::KeepBackup, false},
                                           KillCase{"AfterTheRename", DiesAfter::Commit, true}),
                         [](const ::testing::TestParamInfo<KillCase>& info) { return info.param.name; });

TEST(AtomicReplace, ADeathBeforeTheFirstRenameLeavesNoFile)
{
    TempFolder folder;
    const auto target = folder / "Save";
    // With no old file there is nothing to back up, yet KeepBackup still succeeds and creates no
    // empty backup.
    RunUntil(target, "new", DiesAfter::KeepBackup);
    EXPECT_FALSE(engine::File::Exists(target));
    EXPECT_FALSE(engine::File::Exists(engine::File::BackupPath(target)));
}

TEST(AtomicReplace, ReplacesOverAHalfWrittenTemporaryFile)
{
    TempFolder folder;
    const auto target = folder / "Save";
    WriteFile(target, "old");
    // The leftover is longer than the new content, so a writer that did not truncate it would
    // leave its tail behind "new".
    WriteFile(engine::AtomicFileWriter::TemporaryPath(target), "a much longer half-written temporary fi");

    ASSERT_TRUE(engine::File::ReplaceAtomically(target, "new"));
    EXPECT_EQ(ReadFile(target), "new");
    EXPECT_FALSE(engine::File::Exists(engine::AtomicFileWriter::TemporaryPath(target)));
}

TEST(AtomicReplace, StepsOutOfOrderFailAndKeepTheOldFile)
{
    testing_support::LogCapture log;
    TempFolder folder;
    const auto target = folder / "Save";
    WriteFile(target, "old");

    engine::AtomicFileWriter writer(target);
    // Goes from the temporary file straight to Commit. Renaming data that was not flushed could
    // leave a broken file after a power loss, so Commit refuses.
    ASSERT_TRUE(writer.WriteTemporary("new"));
    EXPECT_FALSE(writer.Commit());  // not flushed yet
    EXPECT_EQ(ReadFile(target), "old");
    EXPECT_TRUE(log.HasError("old file is kept"));
}

TEST(AtomicReplace, AMissingFolderFailsWithAnErrorLine)
{
    testing_support::LogCapture log;
    TempFolder folder;
    // The parent folder is not created on the way. The call fails, and the log line contains the
    // path.
    EXPECT_FALSE(engine::File::ReplaceAtomically(folder / "missing" / "Save", "new"));
    EXPECT_TRUE(log.HasError("missing"));
}

TEST(File, BytesRoundTripWithZerosInside)
{
    TempFolder folder;
    // Zeros in the middle and at the end catch code that treats the data as a C string, and 0x89
    // and 0xff are not valid text.
    const std::vector<std::uint8_t> bytes{0x89, 'P', 'N', 'G', 0, 0, 0xff, 0};
    ASSERT_TRUE(engine::File::WriteBytes(folder / "icon.png", bytes));
    EXPECT_EQ(engine::File::ReadBytes(folder / "icon.png"), bytes);

    // The length is given because the constructor without it would stop at the zero and keep only
    // "a".
    ASSERT_TRUE(engine::File::WriteText(folder / "text", std::string("a\0b", 3)));
    EXPECT_EQ(engine::File::ReadText(folder / "text"), std::string("a\0b", 3));
}

TEST(File, ReadingAMissingFileGivesNothingAndAnErrorLine)
{
    testing_support::LogCapture log;
    TempFolder folder;
    EXPECT_EQ(engine::File::ReadText(folder / "absent"), std::nullopt);
    EXPECT_EQ(engine::File::ReadBytes(folder / "absent"), std::nullopt);
    EXPECT_TRUE(log.HasError("absent"));
}

TEST(File, CreateDirectoriesMakesParentsAndAcceptsAnExistingFolder)
{
    TempFolder folder;
    EXPECT_TRUE(engine::File::CreateDirectories(folder / "Data" / "Nested"));
    EXPECT_TRUE(engine::File::IsDirectory(folder / "Data" / "Nested"));
    // The folder exists by now, made as a parent above, and that counts as success.
    EXPECT_TRUE(engine::File::CreateDirectories(folder / "Data"));
}

TEST(File, ListMatchesThePatternAmongRegularFilesSortedByName)
{
    TempFolder folder;
    // The pattern must match the whole name with its case: "c.png.txt" only contains ".png", and
    // "upper.PNG" differs in case. Extra dots before the ending do no harm.
    for (const char* name : {"b.png", "a.png", "AK47.v2.png", "notes.txt", "c.png.txt", "upper.PNG"})
        WriteFile(folder / name, "x");
    // Its name matches, but it is a folder and must be left out.
    engine::File::CreateDirectories(folder / "folder.png");

    std::vector<std::string> names;
    for (const auto& path : engine::File::List(folder.Path(), "*.png"))
        names.push_back(path.filename().string());
    // The order is by character code, so the capital "A" comes before the small "a".
    EXPECT_EQ(names, (std::vector<std::string>{"AK47.v2.png", "a.png", "b.png"}));

    testing_support::LogCapture log;
    // Unlike reading a missing file, listing a missing folder is an ordinary empty result and logs
    // no error.
    EXPECT_TRUE(engine::File::List(folder / "absent", "*.png").empty());
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
