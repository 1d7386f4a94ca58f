#include "engine/platform/HttpClient.h"
#include "engine/core/Log.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <variant>

namespace engine {
namespace {
// curl_global_init is not thread-safe in every libcurl: done once, before the first client.
void InitialiseCurl()
{
    static const bool ready = [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            Log::Error("libcurl did not initialise; web requests will fail");
        return true;
    }();
    (void)ready;
}

bool HasWebScheme(std::string_view url)
{
    auto startsWith = [url](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        return std::equal(prefix.begin(), prefix.end(), url.begin(),
                          [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    };
    return startsWith("http://") || startsWith("https://");
}

long Milliseconds(float seconds) { return seconds > 0.0f ? long(seconds * 1000.0f) : 0L; }
}  // namespace

struct HttpClient::Body
{
    std::variant<std::monostate, std::string_view, const std::vector<FormField>*> content;
};

struct HttpClient::Transfer
{
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    curl_mime* form = nullptr;
    std::shared_ptr<HttpRequest> request;
    std::size_t maxResponseBytes = 0;
    bool tooLong = false;
    std::array<char, CURL_ERROR_SIZE> errorText{};

    ~Transfer()
    {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
        curl_mime_free(form);
    }

    static std::size_t Receive(char* data, std::size_t size, std::size_t count, void* self)
    {
        auto& transfer = *static_cast<Transfer*>(self);
        const std::size_t bytes = size * count;
        std::string& body = transfer.request->body;
        if (body.size() + bytes > transfer.maxResponseBytes) {
            transfer.tooLong = true;
            return 0;  // makes curl end the transfer with a write error
        }
        body.append(data, bytes);
        return bytes;
    }
};

HttpClient::HttpClient(HttpOptions defaults) : defaults(std::move(defaults))
{
    InitialiseCurl();
    multi = curl_multi_init();
    if (!multi) Log::Error("libcurl gave no multi handle; web requests will fail");
}

HttpClient::~HttpClient()
{
    while (!transfers.empty())
        Cancel(transfers.back()->request);
    if (multi) curl_multi_cleanup(static_cast<CURLM*>(multi));
}

HttpRequestHandle HttpClient::Get(std::string_view url, const std::vector<HttpHeader>& headers)
{
    return Get(url, headers, defaults);
}

HttpRequestHandle HttpClient::Get(std::string_view url, const std::vector<HttpHeader>& headers,
                                  const HttpOptions& options)
{
    return Start(HttpRequest::Method::Get, url, headers, Body{}, options);
}

HttpRequestHandle HttpClient::Post(std::string_view url, std::string_view body, const std::vector<HttpHeader>& headers)
{
    return Post(url, body, headers, defaults);
}

HttpRequestHandle HttpClient::Post(std::string_view url, std::string_view body, const std::vector<HttpHeader>& headers,
                                   const HttpOptions& options)
{
    return Start(HttpRequest::Method::Post, url, headers, Body{body}, options);
}

HttpRequestHandle HttpClient::PostForm(std::string_view url, const std::vector<FormField>& fields)
{
    return PostForm(url, fields, defaults);
}

HttpRequestHandle HttpClient::PostForm(std::string_view url, const std::vector<FormField>& fields,
                                       const HttpOptions& options)
{
    return Start(HttpRequest::Method::Post, url, {}, Body{&fields}, options);
}

HttpRequestHandle HttpClient::Start(HttpRequest::Method method, std::string_view url,
                                    const std::vector<HttpHeader>& headers, const Body& body,
                                    const HttpOptions& options)
{
    auto request = std::make_shared<HttpRequest>();
    request->method = method;
    request->url = url;
    auto fail = [&request](std::string why) {
        request->error = std::move(why);
        request->done = true;
        return request;
    };
    if (!HasWebScheme(url))
        return fail(url.empty() ? "no address to send to" : "only http and https addresses are allowed");
    // A line break inside a header would let its value add headers of its own.
    const auto breaksLine = [](const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; };
    for (const HttpHeader& header : headers)
        if (header.name.empty() || breaksLine(header.name) || breaksLine(header.value))
            return fail("a header is empty or holds a line break");
    auto transfer = std::make_unique<Transfer>();
    transfer->easy = curl_easy_init();
    if (!multi || !transfer->easy) return fail("libcurl is not available");
    transfer->request = request;
    transfer->maxResponseBytes = options.maxResponseBytes;
    CURL* easy = transfer->easy;

    curl_easy_setopt(easy, CURLOPT_URL, request->url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 8L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, options.caFile.c_str());
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(options.timeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(options.connectTimeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText.data());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());

    for (const HttpHeader& header : headers)
        transfer->headers = curl_slist_append(transfer->headers, (header.name + ": " + header.value).c_str());
    // No "Expect: 100-continue" round trip: servers that ignore it would stall every larger post.
    transfer->headers = curl_slist_append(transfer->headers, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

    if (const auto* raw = std::get_if<std::string_view>(&body.content)) {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(raw->size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, raw->data());
    } else if (const auto* fields = std::get_if<const std::vector<FormField>*>(&body.content)) {
        transfer->form = curl_mime_init(easy);
        for (const FormField& field : **fields) {
            curl_mimepart* part = curl_mime_addpart(transfer->form);
            curl_mime_name(part, field.name.c_str());
            curl_mime_data(part, field.value.data(), field.value.size());
        }
        curl_easy_setopt(easy, CURLOPT_MIMEPOST, transfer->form);
    } else if (method == HttpRequest::Method::Post) {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, 0L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, "");
    }

    if (curl_multi_add_handle(static_cast<CURLM*>(multi), easy) != CURLM_OK) return fail("libcurl refused the request");
    transfers.push_back(std::move(transfer));
    return request;
}

void HttpClient::Pump()
{
    if (!multi || transfers.empty()) return;
    int running = 0;
    curl_multi_perform(static_cast<CURLM*>(multi), &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(static_cast<CURLM*>(multi), &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        // Finish ends the transfer, and with it the message: read the result first.
        const int result = message->data.result;
        if (transfer) Finish(*transfer, result);
    }
}

void HttpClient::Wait(int maxMilliseconds)
{
    if (!multi || transfers.empty()) return;
    int events = 0;
    curl_multi_poll(static_cast<CURLM*>(multi), nullptr, 0, std::max(0, maxMilliseconds), &events);
}

void HttpClient::Cancel(const HttpRequestHandle& request)
{
    const auto it = std::find_if(transfers.begin(), transfers.end(),
                                 [&request](const auto& transfer) { return transfer->request == request; });
    if (it == transfers.end()) return;
    HttpRequest& state = *(*it)->request;
    state.error = "cancelled";
    state.responseCode = 0;
    state.body.clear();
    state.done = true;
    Remove(**it);
}

std::size_t HttpClient::GetRunningCount() const { return transfers.size(); }

void HttpClient::Finish(Transfer& transfer, int result)
{
    HttpRequest& request = *transfer.request;
    const auto code = CURLcode(result);
    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        request.responseCode = status;
    } else {
        request.responseCode = 0;
        request.body.clear();
        request.timedOut = code == CURLE_OPERATION_TIMEDOUT;
        if (transfer.tooLong)
            request.error = "the response is longer than " + std::to_string(transfer.maxResponseBytes) + " bytes";
        else if (transfer.errorText[0] != '\0')
            request.error = transfer.errorText.data();
        else
            request.error = curl_easy_strerror(code);
    }
    request.done = true;
    Remove(transfer);
}

void HttpClient::Remove(Transfer& transfer)
{
    curl_multi_remove_handle(static_cast<CURLM*>(multi), transfer.easy);
    std::erase_if(transfers, [&transfer](const auto& held) { return held.get() == &transfer; });
}

}  // namespace engine
