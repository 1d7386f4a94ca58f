#pragma once
#include "engine/platform/HttpRequest.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Web requests on libcurl's multi interface. Nothing blocks: a request starts at once and advances only inside
/// Pump(), which the frame loop calls once per frame (a routine waits for IsDone()). Only http and https addresses
/// are accepted, redirects included. Single-threaded: start, pump and read on one thread. Callbacks run inside
/// Pump, never inside the call that started the request.
class HttpClient
{
public:
    explicit HttpClient(HttpOptions defaults = {});
    /// Ends every running request as cancelled.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    HttpRequestHandle Get(std::string_view url, const std::vector<HttpHeader>& headers = {});
    HttpRequestHandle Get(std::string_view url, const std::vector<HttpHeader>& headers, const HttpOptions& options);
    /// Posts `body` as it is (UTF-8 text, JSON); the caller names its type in the headers.
    HttpRequestHandle Post(std::string_view url, std::string_view body, const std::vector<HttpHeader>& headers);
    HttpRequestHandle Post(std::string_view url, std::string_view body, const std::vector<HttpHeader>& headers,
                           const HttpOptions& options);
    /// Posts a multipart/form-data body of text sections, in order.
    HttpRequestHandle PostForm(std::string_view url, const std::vector<FormField>& fields);
    HttpRequestHandle PostForm(std::string_view url, const std::vector<FormField>& fields, const HttpOptions& options);
    /// Asks for the headers only (the body's length, whether ranges are served).
    HttpRequestHandle Head(std::string_view url, const std::vector<HttpHeader>& headers = {});
    HttpRequestHandle Head(std::string_view url, const std::vector<HttpHeader>& headers, const HttpOptions& options);
    /// Streams the body of a 2xx answer into `target.path` as it arrives (no size limit); the body of any other
    /// answer stays in memory (GetBody) and the file is not touched. A request that fails leaves what was written
    /// so far in the file: the caller decides whether to keep it (to resume) or remove it.
    HttpRequestHandle GetToFile(std::string_view url, const HttpFileTarget& target,
                                const std::vector<HttpHeader>& headers = {});
    HttpRequestHandle GetToFile(std::string_view url, const HttpFileTarget& target,
                                const std::vector<HttpHeader>& headers, const HttpOptions& options);

    using Callback = std::function<void(const HttpRequest&)>;
    /// Runs `callback` once, in the Pump in which the request ends (one refused at its start: the next Pump).
    /// Set it before that Pump. A cancelled request calls nothing.
    void OnDone(const HttpRequestHandle& request, Callback callback);
    /// Runs `callback` in every Pump in which the request received body bytes, before its OnDone.
    void OnProgress(const HttpRequestHandle& request, Callback callback);

    /// Advances every running request without waiting and completes the finished ones.
    void Pump();
    /// Blocks until a running request has something to do, at most `maxMilliseconds` (tools and tests; a frame
    /// never waits).
    void Wait(int maxMilliseconds);
    /// Ends the request as cancelled; nothing when it is done already.
    void Cancel(const HttpRequestHandle& request);
    std::size_t GetRunningCount() const;

    const HttpOptions& GetDefaults() const { return defaults; }
    void SetDefaults(HttpOptions options) { defaults = std::move(options); }

private:
    struct Transfer;
    struct Body;
    struct Listeners
    {
        Callback onDone;
        Callback onProgress;
        std::uint64_t reportedBytes = 0;
    };
    struct Notice
    {
        std::shared_ptr<HttpRequest> request;
        Callback callback;
    };

    HttpRequestHandle Start(HttpRequest::Method method, std::string_view url, const std::vector<HttpHeader>& headers,
                            const Body& body, const HttpOptions& options, const HttpFileTarget* file = nullptr);
    void Finish(Transfer& transfer, int result);
    void Remove(Transfer& transfer);
    Listeners* FindListeners(const HttpRequestHandle& request);
    void CollectProgress(Transfer& transfer);
    void EndStalledTransfers();
    void RunNotices();

    HttpOptions defaults;
    void* multi = nullptr;  // CURLM, kept out of the header
    std::vector<std::unique_ptr<Transfer>> transfers;
    // Requests refused at their start, reported at the next Pump.
    std::vector<std::pair<std::shared_ptr<HttpRequest>, Listeners>> refused;
    std::vector<Notice> notices;  // reused by every Pump
};

}  // namespace engine
