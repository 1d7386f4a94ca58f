#pragma once
#include "engine/platform/HttpRequest.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Web requests on libcurl's multi interface. Nothing blocks: a request starts at once and advances only inside
/// Pump(), which the frame loop calls once per frame (a routine waits for IsDone()). Only http and https addresses
/// are accepted, redirects included. Single-threaded: start, pump and read on one thread.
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

    HttpRequestHandle Start(HttpRequest::Method method, std::string_view url, const std::vector<HttpHeader>& headers,
                            const Body& body, const HttpOptions& options);
    void Finish(Transfer& transfer, int result);
    void Remove(Transfer& transfer);

    HttpOptions defaults;
    void* multi = nullptr;  // CURLM, kept out of the header
    std::vector<std::unique_ptr<Transfer>> transfers;
};

}  // namespace engine
