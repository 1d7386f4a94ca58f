#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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
    std::size_t maxResponseBytes = 16u << 20;  // a longer body in memory ends the request with an error
    std::string caFile;
    /// Ends the request as timed out when no byte arrives for this long (checked at each Pump); 0: never. For long
    /// downloads, in place of a limit on the whole request.
    float stallTimeoutSeconds = 0.0f;
};

/// Where HttpClient::GetToFile puts the body of a successful (2xx) response.
struct HttpFileTarget
{
    std::filesystem::path path;
    /// More than 0: asks for the body from this byte on. A 206 answer starting there is appended to the file's
    /// first `resumeFrom` bytes; a plain 200 answer (a server that ignores ranges) rewrites the file from its
    /// start; a 206 answer starting elsewhere fails the request and leaves the file as it was.
    std::uint64_t resumeFrom = 0;
};

/// A web request started by HttpClient: read its outcome once IsDone() is true. The client fills it in during
/// Pump(), on the thread that pumps; the caller's handle stays valid however long it is kept.
class HttpRequest
{
public:
    enum class Method
    {
        Get,
        Post,
        Head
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
    /// Ended by HttpClient::Cancel or by the client's end.
    bool IsCancelled() const { return cancelled; }
    Method GetMethod() const { return method; }
    const std::string& GetUrl() const { return url; }

    /// The headers of the last response (after redirects), as they arrived; they fill in while the body comes.
    const std::vector<HttpHeader>& GetResponseHeaders() const { return responseHeaders; }
    /// The last header of that name, matched without regard to case.
    std::optional<std::string> GetResponseHeader(std::string_view name) const;
    /// The body length the response announced (Content-Length; a HEAD answer's too), -1 when it named none.
    std::int64_t GetContentLength() const { return contentLength; }
    /// Body bytes received so far, into memory or into the file.
    std::uint64_t GetBytesReceived() const { return bytesReceived; }

private:
    friend class HttpClient;

    Method method = Method::Get;
    std::string url;
    std::string body;
    std::string error;
    long responseCode = 0;
    bool done = false;
    bool timedOut = false;
    bool cancelled = false;
    std::vector<HttpHeader> responseHeaders;
    std::int64_t contentLength = -1;
    std::uint64_t bytesReceived = 0;
};

using HttpRequestHandle = std::shared_ptr<const HttpRequest>;

}  // namespace engine
