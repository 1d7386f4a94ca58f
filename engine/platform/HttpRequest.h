#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct HttpHeader
{
    std::string name;
    std::string value;
};

/// One text section of a multipart form.
struct FormField
{
    std::string name;
    std::string value;
};

/// Per-request limits and trust. HTTPS peers are always verified; `caFile` adds a PEM bundle to trust instead of
/// the system's (a private test server).
struct HttpOptions
{
    float timeoutSeconds = 30.0f;  // the whole request, connection included
    float connectTimeoutSeconds = 10.0f;
    std::size_t maxResponseBytes = 16u << 20;  // a longer body ends the request with an error
    std::string caFile;
};

/// A web request started by HttpClient: read its outcome once IsDone() is true. The client fills it in during
/// Pump(), on the thread that pumps; the caller's handle stays valid however long it is kept.
class HttpRequest
{
public:
    enum class Method
    {
        Get,
        Post
    };

    bool IsDone() const { return done; }
    /// The HTTP status, or 0 when no response arrived (refused, timed out, cancelled).
    long GetResponseCode() const { return responseCode; }
    const std::string& GetBody() const { return body; }
    /// Why the request failed, empty when a response arrived (whatever its status).
    const std::string& GetError() const { return error; }
    /// No response at all: the connection, the name lookup, TLS or the time-out failed.
    bool IsNetworkError() const { return done && responseCode == 0; }
    /// A response arrived with a status of 400 or more.
    bool IsHttpError() const { return responseCode >= 400; }
    bool IsTimedOut() const { return timedOut; }
    Method GetMethod() const { return method; }
    const std::string& GetUrl() const { return url; }

private:
    friend class HttpClient;

    Method method = Method::Get;
    std::string url;
    std::string body;
    std::string error;
    long responseCode = 0;
    bool done = false;
    bool timedOut = false;
};

using HttpRequestHandle = std::shared_ptr<const HttpRequest>;

}  // namespace engine
