/*
 * Extracts one zip written on the spot and one path that does not exist, then checks how each
 * outcome is reported. Results wait for a frame to be run, even if the worker is done earlier, and
 * the callbacks then fire on the thread running the frames. Destroying the manager before that
 * drops its report.
 */
#include "game/framework/utility/ZipManager.h"

#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

namespace {

class ZipManagerTest : public testing_support::EngineFixture
{};

TEST_F(ZipManagerTest, TheOutcomeArrivesOnTheMainThreadInALaterFrame)
{
    const auto archive = DataDir() / "pack.zip";
    int code = 0;
    // zip_source_buffer is given 0 as its last argument, so libzip does not own the bytes and
    // reads them in zip_close. The text must stay alive and unchanged until then.
    zip_t* writer = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    const std::string text = "yard";
    zip_file_add(writer, "level.txt", zip_source_buffer(writer, text.data(), text.size(), 0), 0);
    ASSERT_EQ(zip_close(writer), 0);

    const auto mainThread = std::this_thread::get_id();
    int successes = 0;
    std::vector<std::string> errors;
    game::ZipManager good(archive.string(), (DataDir() / "out").string(), [&] {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        ++successes;
    });
    game::ZipManager bad((DataDir() / "missing.zip").string(), (DataDir() / "out2").string(), [&] { ++successes; },
                         [&](const std::string& error) {
                             EXPECT_EQ(std::this_thread::get_id(), mainThread);
                             errors.push_back(error);
                         });
    // No frame has run yet, so the count must be zero however fast the worker was.
    EXPECT_EQ(successes, 0);
    // Frames alone can outrun a worker that a loaded machine has not scheduled yet: give it real time between them.
    ASSERT_TRUE(RunUntil(
        [&] {
            if (good.IsDone() && bad.IsDone()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return false;
        },
        30000));
    EXPECT_EQ(successes, 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(bad.GetError(), errors[0]);
    EXPECT_TRUE(log.HasInfo("解压成功"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "missing.zip"), 1);
    EXPECT_TRUE(std::filesystem::exists(DataDir() / "out" / "level.txt"));
}

TEST_F(ZipManagerTest, AManagerEndedBeforeItsReportCallsNothing)
{
    int calls = 0;
    auto job = std::make_unique<game::ZipManager>((DataDir() / "missing.zip").string(), DataDir().string(),
                                                  [&] { ++calls; }, [&](const std::string&) { ++calls; });
    // The three frames afterwards give a report already queued by the worker its chance to fire.
    job.reset();
    RunFrames(3);
    EXPECT_EQ(calls, 0);
}

}  // namespace
