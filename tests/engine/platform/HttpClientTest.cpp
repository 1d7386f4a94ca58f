/*
 * Runs the HTTP client against a loopback server and checks how requests end: status, body, error
 * text and flags. A request moves only while the client is pumped, so a typical test starts it,
 * passes its handle to PumpUntilDone and reads the result from the handle. Requests that are
 * refused or cancelled are done without a pump. The first half keeps bodies in memory, while the
 * second streams them to a file, resumes partial files and checks the progress and done callbacks.
 * Handlers are registered before the server starts.
 */
#include "engine/platform/HttpClient.h"
#include "tests/support/net/LoopbackServer.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {
using engine::HttpClient;
using engine::HttpRequestHandle;
using testing_support::LoopbackServer;

// Pumps as a frame loop would, waiting for socket activity in between; false if the request never ended.
bool PumpUntilDone(HttpClient& client, const std::vector<HttpRequestHandle>& requests)
{
    // The limit makes a request that never ends fail the test instead of hanging it.
    for (int round = 0; round < 2000; ++round) {
        client.Pump();
        // Checked after the pump and before the wait, so the last request to finish costs no
        // further wait. An empty list counts as done after one pump.
        if (std::all_of(requests.begin(), requests.end(), [](const auto& r) { return r->IsDone(); })) return true;
        client.Wait(50);
    }
    return false;
}

bool PumpUntilDone(HttpClient& client, const HttpRequestHandle& request)
{
    return PumpUntilDone(client, std::vector<HttpRequestHandle>{request});
}

class HttpClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.OnPost("/event/", [](const LoopbackServer::Received&, httplib::Response& response) {
            response.set_content("{\"ok\":true}", "application/json");
        });
        server.OnPost("/event/adtracker/facebook/deeplink/",
                      [](const LoopbackServer::Received&, httplib::Response& response) { response.status = 201; });
        server.OnGet("/event/country/", [](const LoopbackServer::Received&, httplib::Response& response) {
            response.set_content(R"({"ip": "127.0.0.1", "country": "中国"})", "application/json");
        });
        server.OnGet("/missing", [](const LoopbackServer::Received&, httplib::Response& response) {
            response.status = 404;
            response.set_content("no such page", "text/plain");
        });
        server.OnGet("/large", [](const LoopbackServer::Received&, httplib::Response& response) {
            // 4096 bytes, well above the 1000 that the size limit test allows.
            response.set_content(std::string(4096, 'x'), "text/plain");
        });
        server.Start();
    }

    // Members are destroyed in reverse order, so the client drops its connections before the
    // server goes away.
    LoopbackServer server;
    HttpClient client;
};

TEST_F(HttpClientTest, PostsAJsonBodyWithItsHeader)
{
    // The name is not ASCII, so a length counted in characters instead of bytes would cut the
    // body. It is compared byte for byte with what the server received.
    const std::string body = R"({"event": {"name": "广告_视频双倍", "value": 0, "adid": null}})";
    const auto request = client.Post(server.Url("/event/"), body, {{"Content-Type", "application/json"}});
    EXPECT_FALSE(request->IsDone());  // nothing happens before the first pump
    ASSERT_TRUE(PumpUntilDone(client, request));

    EXPECT_EQ(request->GetResponseCode(), 200);
    EXPECT_EQ(request->GetBody(), "{\"ok\":true}");
    EXPECT_TRUE(request->GetError().empty());
    EXPECT_FALSE(request->IsNetworkError());
    EXPECT_FALSE(request->IsHttpError());
    const auto received = server.Requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].contentType, "application/json");
    EXPECT_EQ(received[0].body, body);
    // A finished request leaves the running count, though its handle can still be read.
    EXPECT_EQ(client.GetRunningCount(), 0u);
}

TEST_F(HttpClientTest, MultipartFieldsArriveIntactAndInOrder)
{
    // The values are chosen to upset a multipart encoder: a line break followed by two dashes
    // looks like the start of a boundary, and there are quotes, an empty value and text outside
    // ASCII.
    const std::vector<engine::FormField> fields{{"app_name", "ashgrove ranger drill"},
                                                {"uid", "7f3c-a1"},
                                                {"uid_field", "adid"},
                                                {"phone_platform", "android"},
                                                {"ad", "myapp://open?x=1&y=\"2\"\r\n--not-a-boundary"},
                                                {"empty", ""},
                                                {"text", "玩家 ✓"}};
    const auto request = client.PostForm(server.Url("/event/adtracker/facebook/deeplink/"), fields);
    ASSERT_TRUE(PumpUntilDone(client, request));
    EXPECT_EQ(request->GetResponseCode(), 201);

    const auto received = server.Requests();
    ASSERT_EQ(received.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The rest of the header holds the boundary, which the test does not know.
    EXPECT_EQ(received[0].contentType.rfind("multipart/form-data", 0), 0u) << received[0].contentType;
    ASSERT_EQ(received[0].formFields.size(), fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(received[0].formFields[i].first, fields[i].name);
        EXPECT_EQ(received[0].formFields[i].second, fields[i].value);
    }
}

TEST_F(HttpClientTest, GetReadsABodyThatParses)
{
    const auto request = client.Get(server.Url("/event/country/"));
    ASSERT_TRUE(PumpUntilDone(client, request));
    ASSERT_EQ(request->GetResponseCode(), 200);
    const auto reply = nlohmann::json::parse(request->GetBody());
    EXPECT_EQ(reply.at("ip"), "127.0.0.1");
    EXPECT_EQ(reply.at("country"), "中国");
}

TEST_F(HttpClientTest, RequestsRunSideBySide)
{
    const std::vector<HttpRequestHandle> requests{client.Get(server.Url("/event/country/")),
                                                  client.Get(server.Url("/missing")),
                                                  client.Post(server.Url("/event/"), "{}", {})};
    // Requests count as running from the moment they are made, before the first pump.
    EXPECT_EQ(client.GetRunningCount(), 3u);
    ASSERT_TRUE(PumpUntilDone(client, requests));
    // The three may finish in any order. Each handle keeps its own result, so one request's 404
    // does not affect the others.
    EXPECT_EQ(requests[0]->GetResponseCode(), 200);
    EXPECT_EQ(requests[1]->GetResponseCode(), 404);
    EXPECT_EQ(requests[2]->GetResponseCode(), 200);
}

TEST_F(HttpClientTest, AnErrorStatusIsAResponseNotANetworkError)
{
    const auto request = client.Get(server.Url("/missing"));
    ASSERT_TRUE(PumpUntilDone(client, request));
    // The exchange itself succeeded, so the status and the body are both kept and only the HTTP
    // flag is set.
    EXPECT_EQ(request->GetResponseCode(), 404);
    EXPECT_TRUE(request->IsHttpError());
    EXPECT_FALSE(request->IsNetworkError());
    EXPECT_EQ(request->GetBody(), "no such page");
}

TEST_F(HttpClientTest, ARefusedConnectionReportsANetworkError)
{
    const auto request = client.Get("http://127.0.0.1:" + std::to_string(testing_support::ClosedPort()) + "/");
    ASSERT_TRUE(PumpUntilDone(client, request));
    // The code stays 0 because no status line ever arrived, which tells this apart from an error
    // status sent by a server.
    EXPECT_EQ(request->GetResponseCode(), 0);
    EXPECT_TRUE(request->IsNetworkError());
    EXPECT_FALSE(request->IsTimedOut());
    EXPECT_FALSE(request->GetError().empty());
}

TEST_F(HttpClientTest, AStalledServerTimesOut)
{
    engine::HttpOptions quick;
    // The limit travels with this one request and leaves the client's other requests as they were.
    quick.timeoutSeconds = 0.3f;
    const auto request = client.Get(server.Url("/stall"), {}, quick);
    ASSERT_TRUE(PumpUntilDone(client, request));
    EXPECT_TRUE(request->IsTimedOut());
    // A timeout is one kind of network error, so callers that test only the general flag still
    // notice it.
    EXPECT_TRUE(request->IsNetworkError());
    EXPECT_FALSE(request->GetError().empty());
    EXPECT_TRUE(request->GetBody().empty());
}

TEST_F(HttpClientTest, AResponseOverTheLimitIsAnError)
{
    engine::HttpOptions small;
    // The body has 4096 bytes, so it passes the limit during the transfer. The request then fails,
    // the error names the limit, and the part already received is not offered as a body.
    small.maxResponseBytes = 1000;
    const auto request = client.Get(server.Url("/large"), {}, small);
    ASSERT_TRUE(PumpUntilDone(client, request));
    EXPECT_TRUE(request->IsNetworkError());
    EXPECT_NE(request->GetError().find("1000 bytes"), std::string::npos) << request->GetError();
    EXPECT_TRUE(request->GetBody().empty());
}

TEST_F(HttpClientTest, CancellingEndsTheRequestAtOnce)
{
    const auto request = client.Get(server.Url("/stall"));
    // Gets the transfer going first, so that Cancel has to stop a request in flight and not one
    // that was merely waiting.
    client.Pump();
    client.Cancel(request);
    // No pump comes between the cancel and this check: the handle is final as soon as Cancel
    // returns.
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->GetError(), "cancelled");
    EXPECT_EQ(client.GetRunningCount(), 0u);
    client.Cancel(request);  // a second cancel does nothing
}

TEST(HttpClient, AddressesOtherThanWebOnesFailWithoutATransfer)
{
    HttpClient client;
    // An empty address, two schemes that are not web ones, and an address with no scheme at all.
    // Each handle is already done when Get returns, so there is nothing to pump.
    for (const char* url : {"", "file:///etc/passwd", "ftp://127.0.0.1/", "127.0.0.1/event/"}) {
        const auto request = client.Get(url);
        EXPECT_TRUE(request->IsDone()) << url;
        EXPECT_TRUE(request->IsNetworkError()) << url;
        EXPECT_FALSE(request->GetError().empty()) << url;
    }
    EXPECT_EQ(client.GetRunningCount(), 0u);
}

TEST(HttpClient, HeadersWithLineBreaksAreRefused)
{
    HttpClient client;
    // A line break inside a header would start a new header line in the request. It is refused in
    // the value and in the name, and an empty name is refused with the same message.
    for (const engine::HttpHeader& header : std::vector<engine::HttpHeader>{
             {"Content-Type", "application/json\r\nX-Injected: 1"}, {"X-A\nB", "1"}, {"", "value"}}) {
        // The refusal comes before any connection, so it does not matter whether something listens
        // on port 1.
        const auto request = client.Post("http://127.0.0.1:1/", "{}", {header});
        EXPECT_TRUE(request->IsDone());
        EXPECT_NE(request->GetError().find("line break"), std::string::npos);
    }
    EXPECT_EQ(client.GetRunningCount(), 0u);
}

TEST(HttpClient, DestroyingTheClientEndsItsRequestsAsCancelled)
{
    LoopbackServer server;
    server.Start();
    // Declared outside the block so that the handle outlives the client and its final state can
    // still be read.
    HttpRequestHandle request;
    {
        HttpClient client;
        request = client.Get(server.Url("/stall"));
        client.Pump();
    }
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->GetError(), "cancelled");
}

TEST(HttpClient, HttpsIsVerifiedAgainstTheTrustedCertificates)
{
    platform_tests::TempFolder folder;
    // A self-signed certificate has no issuer among the usual trusted roots, so the first request
    // below must fail.
    const auto certificate = testing_support::MakeSelfSignedCertificate(folder.Path());
    LoopbackServer server(certificate.certificate, certificate.key);
    server.OnGet("/event/country/", [](const LoopbackServer::Received&, httplib::Response& response) {
        response.set_content("{}", "application/json");
    });
    server.Start();
    HttpClient client;

    const auto untrusted = client.Get(server.Url("/event/country/"));
    ASSERT_TRUE(PumpUntilDone(client, untrusted));
    EXPECT_TRUE(untrusted->IsNetworkError());
    // Verification fails during the TLS handshake, before the client sends any HTTP, so the server
    // has recorded no request.
    EXPECT_TRUE(server.Requests().empty());

    engine::HttpOptions trusting;
    // A self-signed certificate is its own issuer, so naming it as the CA file lets the same
    // address verify. The setting belongs to this request's options.
    trusting.caFile = certificate.certificate.string();
    const auto trusted = client.Get(server.Url("/event/country/"), {}, trusting);
    ASSERT_TRUE(PumpUntilDone(client, trusted));
    EXPECT_EQ(trusted->GetResponseCode(), 200) << trusted->GetError();
}

}  // namespace

namespace {

using engine::HttpFileTarget;
using platform_tests::ReadFile;
using platform_tests::TempFolder;
using platform_tests::WriteFile;

// Compares without printing 300 kB on a failure.
void ExpectFileHolds(const std::filesystem::path& path, const std::string& expected)
{
    const std::string actual = ReadFile(path);
    // The size is compared separately because two numbers in a failure message show at once
    // whether the file is short or too long.
    EXPECT_EQ(actual.size(), expected.size());
    EXPECT_TRUE(actual == expected) << "the file's bytes differ";
}

// Repeats the alphabet so that misplaced data shows. 26 does not divide 1000, since 1000 = 38 * 26
// + 12, so byte 1000 is 'm' and a resume that began again at byte 0 would put 'a' there.
std::string Pattern(std::size_t size)
{
    std::string text(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        text[i] = char('a' + i % 26);
    return text;
}

// Downloads of a 300 kB body: served whole, by ranges, cut off halfway, or ignoring ranges.
class HttpClientFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.OnGet("/file.bin", [this](const LoopbackServer::Received&, httplib::Response& response) {
            response.set_content(content, "application/octet-stream");
        });
        server.OnGet("/cut.bin", [this](const LoopbackServer::Received&, httplib::Response& response) {
            // Announces all 300000 bytes but gives only half. The first call, at offset 0, writes
            // 150000 bytes; the next comes at offset 150000 and returns false, which closes the
            // connection early.
            response.set_content_provider(content.size(), "application/octet-stream",
                                          [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                              if (offset >= content.size() / 2) return false;  // hangs up
                                              sink.write(content.data() + offset, content.size() / 2);
                                              return true;
                                          });
        });
        server.OnGet("/missing", [](const LoopbackServer::Received&, httplib::Response& response) {
            response.status = 404;
            response.set_content("no such file", "text/plain");
        });
        server.Start();
    }

    // Declared before the server because the handlers read it through the fixture: it is built
    // first and destroyed after the server.
    const std::string content = Pattern(300000);
    LoopbackServer server;
    HttpClient client;
    TempFolder folder;
};

TEST_F(HttpClientFileTest, HeadGivesTheLengthAndHeadersWithoutABody)
{
    const auto request = client.Head(server.Url("/file.bin"));
    ASSERT_TRUE(PumpUntilDone(client, request));
    EXPECT_EQ(request->GetResponseCode(), 200);
    // Taken from the response headers alone, as a HEAD answer carries no body.
    EXPECT_EQ(request->GetContentLength(), 300000);
    // Header names are looked up without regard to case. A header that was not sent gives an empty
    // result, not an error.
    EXPECT_EQ(request->GetResponseHeader("content-type"), "application/octet-stream");
    EXPECT_FALSE(request->GetResponseHeader("X-Not-Sent"));
    EXPECT_TRUE(request->GetBody().empty());
    EXPECT_EQ(server.Requests().at(0).method, "HEAD");
}

TEST_F(HttpClientFileTest, ABodyStreamsIntoTheFileWithProgressThenOneDoneCall)
{
    const auto path = folder / "file.bin";
    const auto request = client.GetToFile(server.Url("/file.bin"), {path});
    std::vector<std::uint64_t> progress;
    int doneCalls = 0;
    // Nothing is transferred before the first pump, so callbacks attached after the request was
    // made miss nothing.
    client.OnProgress(request, [&](const engine::HttpRequest& r) {
        // Progress must not be reported once the done callback has run.
        EXPECT_EQ(doneCalls, 0);
        progress.push_back(r.GetBytesReceived());
    });
    client.OnDone(request, [&](const engine::HttpRequest& r) {
        ++doneCalls;
        EXPECT_TRUE(r.IsDone());
    });
    ASSERT_TRUE(PumpUntilDone(client, request));
    // One more pump after the end, to show that the done callback is not repeated.
    client.Pump();

    EXPECT_EQ(request->GetResponseCode(), 200);
    EXPECT_EQ(doneCalls, 1);
    ASSERT_FALSE(progress.empty());
    // The counts may repeat but never fall, and the last one must equal the whole length.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), content.size());
    // The bytes went to the file, so they are not held in memory a second time.
    EXPECT_TRUE(request->GetBody().empty());
    ExpectFileHolds(path, content);
}

TEST_F(HttpClientFileTest, AResumedBodyIsAppendedAfterTheKeptBytes)
{
    const auto path = folder / "file.bin";
    // The file is longer than the part to keep, so the client has to cut it to 1000 bytes before
    // appending. Appending at the old end would leave the stale text in the middle.
    WriteFile(path, content.substr(0, 1000) + "stale tail that is cut away");
    // The second value is how many bytes to keep. It becomes the start of the requested range, and
    // because counting starts from nothing, the bytes received are 300000 - 1000 = 299000.
    const auto request = client.GetToFile(server.Url("/file.bin"), {path, 1000});
    ASSERT_TRUE(PumpUntilDone(client, request));
    EXPECT_EQ(request->GetResponseCode(), 206);
    EXPECT_EQ(request->GetBytesReceived(), content.size() - 1000);
    EXPECT_EQ(server.Requests().at(0).range, "bytes=1000-");
    ExpectFileHolds(path, content);
}

TEST_F(HttpClientFileTest, AServerThatIgnoresTheRangeRewritesTheFile)
{
    const auto path = folder / "file.bin";
    WriteFile(path, content.substr(0, 1000));
    // The loopback server always serves ranges; this one answers every request with the whole body.
    const int port = testing_support::ServeOnce("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(content.size()) +
                                                "\r\nConnection: close\r\n\r\n" + content);
    const auto request = client.GetToFile("http://127.0.0.1:" + std::to_string(port) + "/file.bin", {path, 1000});
    ASSERT_TRUE(PumpUntilDone(client, request));
    // A 200 where 206 was hoped for means the body starts at byte 0. Appending it to the kept part
    // would give 301000 bytes, so the file is written anew.
    EXPECT_EQ(request->GetResponseCode(), 200) << request->GetError();
    ExpectFileHolds(path, content);
}

TEST_F(HttpClientFileTest, AnErrorAnswerStaysInMemoryAndLeavesTheFileAlone)
{
    const auto path = folder / "file.bin";
    // The error body must not overwrite this, so the client has to know the status before it
    // touches the file.
    WriteFile(path, "kept");
    const auto request = client.GetToFile(server.Url("/missing"), {path});
    ASSERT_TRUE(PumpUntilDone(client, request));
    EXPECT_EQ(request->GetResponseCode(), 404);
    EXPECT_EQ(request->GetBody(), "no such file");
    EXPECT_EQ(ReadFile(path), "kept");
}

TEST_F(HttpClientFileTest, ABodyCutOffIsAnErrorAndKeepsWhatArrived)
{
    const auto path = folder / "file.bin";
    const auto request = client.GetToFile(server.Url("/cut.bin"), {path});
    ASSERT_TRUE(PumpUntilDone(client, request));
    // The connection ended after 150000 of the announced 300000 bytes, which is a network error
    // even though a response had begun.
    EXPECT_TRUE(request->IsNetworkError());
    EXPECT_FALSE(request->GetError().empty());
    EXPECT_EQ(request->GetContentLength(), 300000);
    // The part that arrived is an exact prefix of the body, so a later request could resume from
    // its length.
    ExpectFileHolds(path, content.substr(0, content.size() / 2));
}

TEST_F(HttpClientFileTest, AStalledBodyTimesOutWithoutALimitOnTheWholeRequest)
{
    engine::HttpOptions patient;
    // Zero turns off the limit on the whole request, as a long download needs. Only the stall
    // limit is left to end this one, after a second without data.
    patient.timeoutSeconds = 0.0f;
    patient.stallTimeoutSeconds = 1.0f;
    const auto request = client.GetToFile(server.Url("/stall"), {folder / "file.bin"}, {}, patient);
    ASSERT_TRUE(PumpUntilDone(client, request));
    EXPECT_TRUE(request->IsTimedOut());
    // The file is not created until there is a body to put in it, so a request that got no answer
    // leaves none behind.
    EXPECT_FALSE(std::filesystem::exists(folder / "file.bin"));
}

TEST_F(HttpClientFileTest, CallbacksNeverRunInsideTheCallOrForACancelledRequest)
{
    int calls = 0;
    const auto refused = client.GetToFile("ftp://127.0.0.1/file.bin", {folder / "file.bin"});
    // This request was refused and is already done, yet the callback still waits for the next
    // pump. Callers can therefore attach it without being called back in the middle of their own
    // code.
    client.OnDone(refused, [&](const engine::HttpRequest& r) {
        ++calls;
        EXPECT_FALSE(r.GetError().empty());
    });
    EXPECT_EQ(calls, 0);
    const auto cancelled = client.GetToFile(server.Url("/stall"), {folder / "other.bin"});
    // Adds 100 so that one counter tells the two callbacks apart: a total of 1 means the refused
    // request called back once and the cancelled one not at all.
    client.OnDone(cancelled, [&](const engine::HttpRequest&) { calls += 100; });
    client.Pump();
    client.Cancel(cancelled);
    client.Pump();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(cancelled->IsCancelled());
}

}  // namespace
