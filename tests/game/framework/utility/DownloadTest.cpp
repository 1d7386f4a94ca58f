/*
 * Runs downloads against a local HTTP server and checks the file on disk, the callbacks and the
 * requests the server received. A download asks for the length with HEAD and then fetches the body
 * with GET into a .part file beside the destination, which takes its place once whole. Most tests
 * use the fixture's own client and must pump it until the download is done; one leaves the client
 * out and runs the frame loop instead. The fixture's routes produce the awkward bodies: cut off,
 * stalled, without a length or missing.
 */
#include "game/framework/utility/Download.h"

#include "engine/platform/File.h"
#include "engine/platform/HttpClient.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/net/LoopbackServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

namespace {

using game::Download;
using testing_support::LoopbackServer;

// The letters repeat every 23 bytes, which does not divide the offsets used here: byte 50000 is
// 'V' and not 'A', so a body that starts over from 0 at that point fails the comparison with
// content.
std::string Pattern(std::size_t size)
{
    std::string text(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        text[i] = char('A' + i % 23);
    return text;
}

// A 200 kB file served whole or by ranges ("/file.bin"), the same without a length ("/chunked.bin"), one whose
// body breaks off halfway ("/cut.bin"), one whose body stops coming halfway ("/slow.bin") and a missing one.
class DownloadTest : public testing_support::EngineFixture
{
protected:
    DownloadTest()
    {
        server.OnGet("/file.bin", [this](const LoopbackServer::Received&, httplib::Response& response) {
            response.set_content(content, "application/octet-stream");
        });
        server.OnGet("/cut.bin", [this](const LoopbackServer::Received&, httplib::Response& response) {
            HalfThen(response, [] { return false; });
        });
        server.OnGet("/slow.bin", [this](const LoopbackServer::Received&, httplib::Response& response) {
            // Holds the connection open without sending for up to 500 × 10 ms = 5 s, well beyond
            // the 1000 ms timeout of the stalled case, unless the fixture sets released.
            HalfThen(response, [this] {
                for (int i = 0; i < 500 && !released; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                return false;
            });
        });
        server.OnGet("/chunked.bin", [this](const LoopbackServer::Received&, httplib::Response& response) {
            response.set_chunked_content_provider("application/octet-stream",
                                                  [this](std::size_t, httplib::DataSink& sink) {
                                                      sink.write(content.data(), content.size());
                                                      sink.done();
                                                      return true;
                                                  });
        });
        server.OnGet("/missing.bin",
                     [](const LoopbackServer::Received&, httplib::Response& response) { response.status = 404; });
        server.Start();
    }
    // Runs before the members are destroyed, so a handler still waiting in /slow.bin gives up at
    // its next check, about 10 ms later.
    ~DownloadTest() override { released = true; }

    // Announces the full 200000 bytes but delivers half: the call at offset 0 writes 100000, the
    // next arrives at offset 100000 and lets after decide; returning false breaks the body off.
    // after is captured by value because the provider is called once the handler has returned.
    void HalfThen(httplib::Response& response, std::function<bool()> after)
    {
        response.set_content_provider(content.size(), "application/octet-stream",
                                      [this, after](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                          if (offset >= content.size() / 2) return after();
                                          sink.write(content.data(), content.size() / 2);
                                          return true;
                                      });
    }

    // Passes the fixture's own client, so that a test controls progress by pumping, and records
    // completions and errors so that a test can check how often each was reported.
    std::unique_ptr<Download> Start(const std::string& path, bool resume, int timeoutMilliseconds = 5000)
    {
        Download::Options options;
        options.client = &client;
        options.timeoutMilliseconds = timeoutMilliseconds;
        options.failed = [this](const std::string& error) { failures.push_back(error); };
        return std::make_unique<Download>(
            server.Url(path), destination.string(), resume, [this] { ++completions; }, std::move(options));
    }

    // Gives up after 400 rounds, so a stuck download fails the caller's check and does not hang
    // the test.
    bool PumpUntilDone(const Download& download)
    {
        for (int round = 0; round < 400 && !download.isDone(); ++round) {
            client.Pump();
            client.Wait(25);
        }
        return download.isDone();
    }

    // A request with a range reads as "GET bytes=50000-", one without as the bare method, so the
    // tests can see both the order and whether a download resumed.
    std::vector<std::string> Methods() const
    {
        std::vector<std::string> methods;
        for (const auto& request : server.Requests())
            methods.push_back(request.method + (request.range.empty() ? "" : " " + request.range));
        return methods;
    }

    std::string Destination() const { return engine::File::ReadText(destination).value_or("<none>"); }
    std::filesystem::path Part() const { return destination.string() + ".part"; }

    // content and released are declared before server and so destroyed after it, since its
    // handlers read both.
    const std::string content = Pattern(200000);
    std::atomic<bool> released = false;
    LoopbackServer server;
    engine::HttpClient client;
    const std::filesystem::path destination = DataDir() / "bundles" / "level.zip";
    int completions = 0;
    std::vector<std::string> failures;
};

TEST_F(DownloadTest, AFileArrivesWholeAtItsPlaceAndCallsBackOnce)
{
    std::filesystem::create_directories(destination.parent_path());
    const auto download = Start("/file.bin", false);
    EXPECT_FALSE(download->isDone());
    ASSERT_TRUE(PumpUntilDone(*download));
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(failures.empty());
    EXPECT_FLOAT_EQ(download->progress(), 1.0f);
    EXPECT_TRUE(Destination() == content);
    EXPECT_FALSE(std::filesystem::exists(Part()));
    EXPECT_EQ(Methods(), (std::vector<std::string>{"HEAD", "GET"}));
}

TEST_F(DownloadTest, TheFrameLoopCarriesADownloadOnThePlatformsClient)
{
    std::filesystem::create_directories(destination.parent_path());
    Download download(server.Url("/file.bin"), destination.string(), false, [this] { ++completions; });
    // The server and the client run on threads of their own: give them real time between frames.
    EXPECT_TRUE(RunUntil(
        [&] {
            if (download.isDone()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return false;
        },
        30000));
    EXPECT_EQ(completions, 1) << download.GetError();
    EXPECT_TRUE(Destination() == content);
}

TEST_F(DownloadTest, AResumableDownloadContinuesThePartFileAndSkipsAWholeFile)
{
    std::filesystem::create_directories(destination.parent_path());
    // The first 50000 bytes are already there, so the GET must ask for the rest, from offset
    // 50000.
    engine::File::WriteText(Part(), content.substr(0, 50000));
    auto download = Start("/file.bin", true);
    ASSERT_TRUE(PumpUntilDone(*download));
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(Destination() == content);
    EXPECT_EQ(Methods(), (std::vector<std::string>{"HEAD", "GET bytes=50000-"}));

    download = Start("/file.bin", true);  // whole already: no body is fetched
    ASSERT_TRUE(PumpUntilDone(*download));
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(Methods().size(), 3u);
    EXPECT_EQ(Methods().back(), "HEAD");
}

TEST_F(DownloadTest, ABodyOfUnknownLengthStartsOverAndCompletesWhenItEnds)
{
    std::filesystem::create_directories(destination.parent_path());
    // A part cannot be matched to a body of unknown length, so the expected GET carries no range
    // and the old bytes must not appear in the result.
    engine::File::WriteText(Part(), "a part of some other body");
    const auto download = Start("/chunked.bin", true);
    ASSERT_TRUE(PumpUntilDone(*download));
    EXPECT_EQ(completions, 1) << download->GetError();
    EXPECT_TRUE(Destination() == content);
    EXPECT_EQ(Methods(), (std::vector<std::string>{"HEAD", "GET"}));
}

struct FailureCase
{
    const char* name;
    const char* path;
    bool resume;
    int timeoutMilliseconds;
    const char* reason;
    std::size_t partLeft;  // bytes of the part file left for a later resume
};

class DownloadFailureTest : public DownloadTest, public ::testing::WithParamInterface<FailureCase>
{};

TEST_P(DownloadFailureTest, LeavesNoHalfFileAndReportsOnce)
{
    const FailureCase& c = GetParam();
    std::filesystem::create_directories(destination.parent_path());
    // An older file stands at the destination, and the failed download must leave it alone.
    engine::File::WriteText(destination, "the old level");
    const auto download = Start(c.path, c.resume, c.timeoutMilliseconds);
    ASSERT_TRUE(PumpUntilDone(*download));

    EXPECT_EQ(completions, 0);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find(c.reason), std::string::npos) << failures[0];
    EXPECT_EQ(download->GetError(), failures[0]);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "failed"), 1);
    EXPECT_LT(download->progress(), 1.0f);
    EXPECT_EQ(Destination(), "the old level");
    EXPECT_EQ(std::filesystem::exists(Part()), c.partLeft > 0);
    if (c.partLeft > 0) {
        EXPECT_EQ(std::filesystem::file_size(Part()), c.partLeft);
    }
}

// Half of 200000 bytes leaves a part of 100000 where resuming is on; without resuming no part
// remains. The missing file fails for want of a length and leaves no part either.
INSTANTIATE_TEST_SUITE_P(
    Download, DownloadFailureTest,
    ::testing::Values(FailureCase{"CutResumable", "/cut.bin", true, 5000, "broke off", 100000},
                      FailureCase{"Cut", "/cut.bin", false, 5000, "broke off", 0},
                      FailureCase{"Stalled", "/slow.bin", true, 1000, "timed out", 100000},
                      FailureCase{"Missing", "/missing.bin", true, 5000, "no length (status 404)", 0}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(DownloadTest, StoppingEndsAtOnceWithoutCallingBackAndKeepsThePartToResume)
{
    std::filesystem::create_directories(destination.parent_path());
    const auto download = Start("/slow.bin", true);
    // Waits for the half the server sends: 100000 of 200000 is a progress of 0.5, and nothing more
    // arrives after it.
    for (int round = 0; round < 400 && download->progress() < 0.5f; ++round) {
        client.Pump();
        client.Wait(25);
    }
    EXPECT_FLOAT_EQ(download->progress(), 0.5f);
    download->isStop(true);
    EXPECT_TRUE(download->isStop());
    EXPECT_TRUE(download->isDone());
    // One more pump gives a late callback the chance to arrive, which the counts below rule out.
    client.Pump();
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(failures.empty());
    EXPECT_FALSE(std::filesystem::exists(destination));
    EXPECT_EQ(std::filesystem::file_size(Part()), content.size() / 2);
}

}  // namespace
