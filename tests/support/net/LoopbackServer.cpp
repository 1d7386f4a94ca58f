/*
 * Gives network tests real endpoints on the loopback interface: a scriptable HTTP or HTTPS server,
 * a port that refuses connections, a one-shot raw responder and a certificate for the HTTPS case.
 * Handlers are registered first, then Start binds the port and runs the server's loop on its own
 * thread, and only then does Url give a usable address. Requests are recorded on the server's
 * threads and read from the test's thread, so the list and the release flag share one mutex.
 */
#include "tests/support/net/LoopbackServer.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstdio>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace testing_support {

LoopbackServer::LoopbackServer() : server(std::make_unique<httplib::Server>()) {}

LoopbackServer::LoopbackServer(const std::filesystem::path& certificate, const std::filesystem::path& key)
    : server(std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str())), secure(true)
{}

LoopbackServer::~LoopbackServer()
{
    // Stalled handlers must be let go first: the server's loop waits for its running handlers
    // before it ends, so the join below would otherwise hang.
    Release();
    server->stop();
    if (thread.joinable()) thread.join();
}

void LoopbackServer::OnGet(const std::string& path, Handler handler)
{
    server->Get(path, [this, handler](const httplib::Request& request, httplib::Response& response) {
        const Received entry{request.method,
                             request.path,
                             request.get_header_value("Content-Type"),
                             {},
                             {},
                             request.get_header_value("Range")};
        // Recorded before the handler runs, so the request is already listed by the time the
        // client has its answer.
        Record(entry);
        handler(entry, response);
    });
}

void LoopbackServer::OnPost(const std::string& path, Handler handler)
{
    server->Post(path, [this, handler](const httplib::Request& request, httplib::Response& response,
                                       const httplib::ContentReader& reader) {
        Received entry{request.method,
                       request.path,
                       request.get_header_value("Content-Type"),
                       {},
                       {},
                       request.get_header_value("Range")};
        // Read by hand so that form sections keep the order they were sent in.
        if (request.is_multipart_form_data()) {
            reader(
                [&entry](const httplib::MultipartFormData& part) {
                    // Opens a section with an empty value; the data callback then fills it. A
                    // section's data can arrive in several pieces, so each piece is appended to
                    // the last entry.
                    entry.formFields.emplace_back(part.name, "");
                    return true;
                },
                [&entry](const char* data, std::size_t length) {
                    entry.formFields.back().second.append(data, length);
                    return true;
                });
        } else {
            reader([&entry](const char* data, std::size_t length) {
                entry.body.append(data, length);
                return true;
            });
        }
        Record(entry);
        handler(entry, response);
    });
}

void LoopbackServer::Start()
{
    // One request per connection: a client that outlives the server then never holds its shutdown up.
    server->set_keep_alive_max_count(1);
    server->Get("/stall", [this](const httplib::Request& request, httplib::Response& response) {
        // Recorded before the wait, so a test can see that the request has arrived while its
        // answer is still held.
        Record({request.method, request.path, {}, {}, {}, request.get_header_value("Range")});
        std::unique_lock lock(mutex);
        // Waiting gives up the mutex, so other requests can still be recorded. The flag stays set
        // once released, so later requests to this path are answered at once.
        released.wait(lock, [this] { return isReleased; });
        response.set_content("late", "text/plain");
    });
    // Bound and listening before the thread starts, so a request sent right away waits in the backlog.
    port = server->bind_to_any_port("127.0.0.1");
    // On a failed bind this returns before the thread exists, and the destructor then has nothing
    // to join.
    ASSERT_GT(port, 0);
    thread = std::thread([this] { server->listen_after_bind(); });
    // stop() does nothing to a server that has not entered its loop yet, which would leave the thread running.
    while (!server->is_running())
        std::this_thread::yield();
}

std::string LoopbackServer::Url(const std::string& path) const
{
    // The HTTPS form uses the host name, which matches the DNS entry in the certificate made
    // below.
    return std::string(secure ? "https://localhost:" : "http://127.0.0.1:") + std::to_string(port) + path;
}

std::vector<LoopbackServer::Received> LoopbackServer::Requests() const
{
    // Returns a copy made under the lock, so the caller can walk it while more requests come in.
    std::lock_guard lock(mutex);
    return received;
}

void LoopbackServer::Release()
{
    {
        // Set under the mutex so that a handler between checking the flag and going to sleep
        // cannot miss the notification.
        std::lock_guard lock(mutex);
        isReleased = true;
    }
    released.notify_all();
}

void LoopbackServer::Record(const Received& request)
{
    std::lock_guard lock(mutex);
    received.push_back(request);
}

int ClosedPort()
{
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // Port 0 asked the system to choose a free port; getsockname writes the chosen one back into
    // `address`.
    socklen_t length = sizeof address;
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    // Bound but never listening: a connection to it is refused.
    const int port = ntohs(address.sin_port);
    ::close(socket);
    return port;
}

int ServeOnce(std::string response)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener, 1);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    // The socket is already listening, so a client may connect as soon as the port is returned.
    // The thread is detached and outlives this call, so it owns its copies of the descriptor and
    // the response.
    std::thread([listener, response = std::move(response)] {
        timeval wait{10, 0};
        ::setsockopt(listener, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        // The receive timeout also bounds accept, so with no client the thread ends after 10 s.
        const int connection = ::accept(listener, nullptr, nullptr);
        ::close(listener);
        if (connection < 0) return;
        std::string head;
        char buffer[1024];
        // The blank line that ends the head may be split between two reads, so the search covers
        // all the text gathered so far. A request body is not waited for.
        while (head.find("\r\n\r\n") == std::string::npos) {
            const auto got = ::recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            head.append(buffer, std::size_t(got));
        }
        for (std::size_t sent = 0; sent < response.size();) {
            // One send may take only part of the data, so the loop continues from `sent`.
            // MSG_NOSIGNAL turns a client that hung up into an error result instead of a SIGPIPE
            // that would end the test process.
            const auto wrote = ::send(connection, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
            if (wrote <= 0) break;
            sent += std::size_t(wrote);
        }
        ::close(connection);
    }).detach();
    return ntohs(address.sin_port);
}

TestCertificate MakeSelfSignedCertificate(const std::filesystem::path& folder)
{
    TestCertificate files{folder / "server.pem", folder / "server.key"};
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    // The version field counts from zero: 2 means X.509 v3, which extensions require.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    // Valid from an hour ago until a day from now, which leaves room for small clock differences.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1, -1,
                               0);
    // Issuer equal to subject makes it self-signed. The name is copied, so it must be filled in
    // before this call.
    X509_set_issuer_name(certificate, name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    // The alternative names cover both ways of addressing the server, by name and by number.
    // CA:TRUE lets a client load this same certificate as its trust root.
    for (const auto& [nid, value] : {std::pair{NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1"},
                                     std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
        // The certificate keeps its own copy of the extension, hence the free that follows.
        X509_add_ext(certificate, extension, -1);
        X509_EXTENSION_free(extension);
    }
    // Signing comes last because the signature covers every field set above.
    X509_sign(certificate, key, EVP_sha256());

    FILE* out = std::fopen(files.certificate.c_str(), "w");
    PEM_write_X509(out, certificate);
    std::fclose(out);
    out = std::fopen(files.key.c_str(), "w");
    // No cipher is given, so the key is written unencrypted and loads without a passphrase.
    PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(out);
    X509_free(certificate);
    EVP_PKEY_free(key);
    return files;
}

}  // namespace testing_support
