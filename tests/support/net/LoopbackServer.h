#pragma once
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace testing_support {

// An HTTP (or HTTPS) server on 127.0.0.1 and an ephemeral port, run on its own thread for one test. Every request
// it gets is recorded; "/stall" holds its answer until Release() (or the end of the test).
class LoopbackServer
{
public:
    struct Received
    {
        std::string method;
        std::string path;
        std::string contentType;
        std::string body;
        std::vector<std::pair<std::string, std::string>> formFields;  // multipart sections, in order
        std::string range;                                            // the Range header, empty when none
    };
    using Handler = std::function<void(const Received&, httplib::Response&)>;

    LoopbackServer();
    // HTTPS with the given PEM certificate and key.
    LoopbackServer(const std::filesystem::path& certificate, const std::filesystem::path& key);
    ~LoopbackServer();

    void OnGet(const std::string& path, Handler handler);
    void OnPost(const std::string& path, Handler handler);
    void Start();

    int Port() const { return port; }
    std::string Url(const std::string& path) const;
    std::vector<Received> Requests() const;
    void Release();

private:
    void Record(const Received& request);

    std::unique_ptr<httplib::Server> server;
    bool secure = false;
    int port = 0;
    std::thread thread;
    mutable std::mutex mutex;
    std::condition_variable released;
    bool isReleased = false;
    std::vector<Received> received;
};

// A port on 127.0.0.1 that nothing listens on.
int ClosedPort();

// Listens on a port of 127.0.0.1 for one connection (for at most 10 s), reads the request's head and answers with
// `response` as it stands, then hangs up: for answers the loopback server would not give.
int ServeOnce(std::string response);

// A self-signed certificate for "localhost" and 127.0.0.1, written as PEM files into `folder`.
struct TestCertificate
{
    std::filesystem::path certificate;
    std::filesystem::path key;
};
TestCertificate MakeSelfSignedCertificate(const std::filesystem::path& folder);

}  // namespace testing_support
