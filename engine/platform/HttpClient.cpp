/*
 * Runs web requests side by side on one libcurl multi handle without blocking the caller. Start
 * checks a request and turns it into a Transfer; each Pump lets curl move data, which calls back
 * into the Transfer to fill the shared HttpRequest or a file. Finished, stalled and refused
 * requests become notices, and their callbacks run at the end of Pump, once the lists are settled.
 * A request refused at the start therefore reports in the same way as one that fails on the
 * network. Nothing progresses unless Pump is called; Wait only sleeps until there is something to
 * do.
 */
#include "engine/platform/HttpClient.h"
#include "engine/core/Log.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <variant>

namespace engine {
namespace {
// curl_global_init is not thread-safe in every libcurl: done once, before the first client.
void InitialiseCurl()
{
    // A local static is initialised once even when several threads arrive together; the others
    // wait for it.
    static const bool ready = [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            Log::Error("libcurl did not initialise; web requests will fail");
        return true;
    }();
    (void)ready;
}

// Ignores case in the address; the prefixes themselves must be lower case.
bool HasWebScheme(std::string_view url)
{
    auto startsWith = [url](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        return std::equal(prefix.begin(), prefix.end(), url.begin(),
                          [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    };
    return startsWith("http://") || startsWith("https://");
}

// 1.5 gives 1500. Zero and negative values give 0, which curl takes as no limit for the whole
// transfer and as its own default for connecting.
long Milliseconds(float seconds) { return seconds > 0.0f ? long(seconds * 1000.0f) : 0L; }

// Header lines arrive with their line break, which counts as space and goes too.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// The whole text must be one number that fits: "", "12a", "-5" and overflowing values give
// nullopt.
std::optional<std::uint64_t> ParseNumber(std::string_view text)
{
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// The first byte of a "bytes 100-199/200" Content-Range.
std::optional<std::uint64_t> RangeStart(std::string_view contentRange)
{
    constexpr std::string_view Unit = "bytes ";
    if (contentRange.substr(0, Unit.size()) != Unit) return std::nullopt;
    contentRange.remove_prefix(Unit.size());
    return ParseNumber(Trim(contentRange.substr(0, contentRange.find('-'))));
}
}  // namespace

// Holds no body, raw bytes or form fields. The last two are borrowed from the caller, which is
// enough because Start has curl copy them before it returns.
struct HttpClient::Body
{
    std::variant<std::monostate, std::string_view, const std::vector<FormField>*> content;
};

// Everything one curl handle needs for its lifetime. Curl keeps the address of this object and of
// its error buffer, so it lives behind a unique_ptr and must not move.
struct HttpClient::Transfer
{
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    curl_mime* form = nullptr;
    std::shared_ptr<HttpRequest> request;
    Listeners listeners;
    std::size_t maxResponseBytes = 0;
    bool tooLong = false;
    std::array<char, CURL_ERROR_SIZE> errorText{};

    // Streaming into a file: decided at the first body byte, from the status.
    std::optional<HttpFileTarget> fileTarget;
    std::FILE* file = nullptr;
    bool bodyRouted = false;
    std::string fileError;  // why the file could not take the body

    std::chrono::duration<float> stallTimeout{0.0f};  // 0: no limit on silence
    std::chrono::steady_clock::time_point lastActivity;
    bool stalled = false;

    bool IsStalled(std::chrono::steady_clock::time_point now) const
    {
        // Measured from the last header or body bytes, or from the start when nothing has come
        // yet.
        return stallTimeout.count() > 0.0f && now - lastActivity > stallTimeout;
    }

    ~Transfer()
    {
        // The handle goes first because it still points to the header list and the form.
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
        curl_mime_free(form);
        // Still open only when CloseFile did not run, as after Cancel; the partial file stays on
        // disk.
        if (file) std::fclose(file);
    }

    long Status() const
    {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        return status;
    }

    // Curl's body callback. Returning any other count than it was given makes curl end the
    // transfer with a write error, and the reason is left in fileError or tooLong.
    static std::size_t Receive(char* data, std::size_t size, std::size_t count, void* self)
    {
        auto& transfer = *static_cast<Transfer*>(self);
        const std::size_t bytes = size * count;
        transfer.lastActivity = std::chrono::steady_clock::now();
        // Asked at the first bytes only, when the headers and so the status are already known.
        if (transfer.fileTarget && !transfer.bodyRouted && !transfer.RouteBody()) return 0;
        if (transfer.file) {
            if (std::fwrite(data, 1, bytes, transfer.file) != bytes) {
                transfer.fileError =
                    "could not write " + transfer.fileTarget->path.string() + ": " + std::strerror(errno);
                return 0;
            }
        } else {
            std::string& body = transfer.request->body;
            // The limit holds for bodies kept in memory, not for files. With a limit of 100 and 90
            // bytes held, a piece of 20 is refused whole.
            if (body.size() + bytes > transfer.maxResponseBytes) {
                transfer.tooLong = true;
                return 0;  // makes curl end the transfer with a write error
            }
            body.append(data, bytes);
        }
        // Counts what arrived in this transfer; bytes kept from an earlier download are not added.
        transfer.request->bytesReceived += bytes;
        return bytes;
    }

    // Curl passes one complete header line at a time, the status line and the closing blank line
    // included.
    static std::size_t ReceiveHeader(char* data, std::size_t size, std::size_t count, void* self)
    {
        auto& transfer = *static_cast<Transfer*>(self);
        const std::size_t bytes = size * count;
        transfer.lastActivity = std::chrono::steady_clock::now();
        const std::string_view line(data, bytes);
        HttpRequest& request = *transfer.request;
        if (line.rfind("HTTP/", 0) == 0) {
            // A new response (after a redirect or an interim answer): its headers replace the last one's.
            request.responseHeaders.clear();
            request.contentLength = -1;
            return bytes;
        }
        // Split at the first colon, since values may hold more of them. The blank line has none
        // and is skipped.
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) return bytes;
        HttpHeader header{std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1)))};
        // Header names ignore case, and HTTP/2 sends them in lower case.
        if (curl_strequal(header.name.c_str(), "Content-Length")) {
            const auto length = ParseNumber(header.value);
            // An unreadable length is treated like a missing one, as -1.
            request.contentLength = length ? std::int64_t(*length) : -1;
        }
        // Repeated headers are kept as separate entries in the order received.
        request.responseHeaders.push_back(std::move(header));
        return bytes;
    }

    // A 2xx body goes into the file, anything else into memory. False ends the transfer with fileError.
    bool RouteBody()
    {
        bodyRouted = true;
        const long status = Status();
        // An error page must not replace or extend the file, so it goes into the request's body.
        if (status < 200 || status >= 300) return true;
        return OpenFile(status);
    }

    // Appends only to a true continuation. With resumeFrom 1000 and 1200 bytes on disk, a 206 from
    // byte 1000 cuts the file to 1000 and appends; a 200 means the server sends everything, so the
    // file is started anew.
    bool OpenFile(long status)
    {
        const std::filesystem::path& path = fileTarget->path;
        const std::uint64_t resumeFrom = fileTarget->resumeFrom;
        const char* mode = "wb";
        if (status == 206 && resumeFrom > 0) {
            const auto start = RangeStart(request->GetResponseHeader("Content-Range").value_or(""));
            // A missing or unreadable Content-Range is an empty optional, which differs from any
            // number and is refused too.
            if (start != resumeFrom) {
                fileError = "the server resumed at another byte than " + std::to_string(resumeFrom);
                return false;
            }
            std::error_code failed;
            // For a missing file the size comes back as the largest value, so the error has to be
            // tested as well.
            if (std::filesystem::file_size(path, failed) < resumeFrom || failed) {
                fileError = path.string() + " is shorter than the " + std::to_string(resumeFrom) + " bytes to keep";
                return false;
            }
            // Appending writes at the end of the file, so bytes past the resume point have to go
            // first.
            std::filesystem::resize_file(path, resumeFrom, failed);
            mode = "ab";
        }
        file = std::fopen(path.c_str(), mode);
        if (!file) fileError = "could not open " + path.string() + ": " + std::strerror(errno);
        return file != nullptr;
    }

    // False, with fileError, when what was written could not be completed.
    bool CloseFile()
    {
        if (fileTarget && !bodyRouted && fileError.empty()) {
            // A 2xx answer without a body still leaves its (empty) file.
            bodyRouted = true;
            const long status = Status();
            // A 206 answer to a resume is left out: with no bytes to add, the existing file stays
            // as it is.
            if (status >= 200 && status < 300 && !(status == 206 && fileTarget->resumeFrom > 0) && !OpenFile(status))
                return false;
        }
        if (!file) return fileError.empty();
        // fclose writes out what is still buffered, so a full disk may show only here.
        const bool closed = std::fclose(file) == 0;
        file = nullptr;
        // An earlier reason is kept, being closer to the cause.
        if (!closed && fileError.empty())
            fileError = "could not finish " + fileTarget->path.string() + ": " + std::strerror(errno);
        return closed;
    }
};

HttpClient::HttpClient(HttpOptions defaults) : defaults(std::move(defaults))
{
    InitialiseCurl();
    multi = curl_multi_init();
    // The client stays usable without the handle: Start then refuses every request.
    if (!multi) Log::Error("libcurl gave no multi handle; web requests will fail");
}

HttpClient::~HttpClient()
{
    // Cancel takes the transfer off the list, so the loop ends. Callers still holding a request
    // see it done and cancelled, but no callback runs. The multi handle is released only after its
    // easy handles are gone.
    while (!transfers.empty())
        Cancel(transfers.back()->request);
    if (multi) curl_multi_cleanup(static_cast<CURLM*>(multi));
}

HttpRequestHandle HttpClient::Get(std::string_view url, const std::vector<HttpHeader>& headers)
{
    // The forms without options use the ones given to the constructor.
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
    // Sent as multipart form data; curl sets the content type itself.
    return Start(HttpRequest::Method::Post, url, {}, Body{&fields}, options);
}

HttpRequestHandle HttpClient::Head(std::string_view url, const std::vector<HttpHeader>& headers)
{
    return Head(url, headers, defaults);
}

HttpRequestHandle HttpClient::Head(std::string_view url, const std::vector<HttpHeader>& headers,
                                   const HttpOptions& options)
{
    return Start(HttpRequest::Method::Head, url, headers, Body{}, options);
}

HttpRequestHandle HttpClient::GetToFile(std::string_view url, const HttpFileTarget& target,
                                        const std::vector<HttpHeader>& headers)
{
    return GetToFile(url, target, headers, defaults);
}

HttpRequestHandle HttpClient::GetToFile(std::string_view url, const HttpFileTarget& target,
                                        const std::vector<HttpHeader>& headers, const HttpOptions& options)
{
    return Start(HttpRequest::Method::Get, url, headers, Body{}, options, &target);
}

void HttpClient::OnDone(const HttpRequestHandle& request, Callback callback)
{
    // Can be set after the request was started, because callbacks run only inside Pump. A later
    // callback replaces an earlier one, and for a request that has already ended the call does
    // nothing.
    if (Listeners* listeners = FindListeners(request)) listeners->onDone = std::move(callback);
}

void HttpClient::OnProgress(const HttpRequestHandle& request, Callback callback)
{
    if (Listeners* listeners = FindListeners(request)) listeners->onProgress = std::move(callback);
}

// Looks among running transfers, then among refused requests. The pointer holds only until either
// list changes, so use it at once.
HttpClient::Listeners* HttpClient::FindListeners(const HttpRequestHandle& request)
{
    for (const auto& transfer : transfers)
        if (transfer->request == request) return &transfer->listeners;
    for (auto& [held, listeners] : refused)
        if (held == request) return &listeners;
    return nullptr;
}

// Checks first, then sets up curl, then hands the transfer over. The returned handle is never
// null: a request that cannot start comes back already done with its error set.
HttpRequestHandle HttpClient::Start(HttpRequest::Method method, std::string_view url,
                                    const std::vector<HttpHeader>& headers, const Body& body,
                                    const HttpOptions& options, const HttpFileTarget* file)
{
    auto request = std::make_shared<HttpRequest>();
    request->method = method;
    request->url = url;
    // Parked in the refused list so that the caller can still attach OnDone and hear of it in the
    // next Pump.
    auto fail = [this, &request](std::string why) {
        request->error = std::move(why);
        request->done = true;
        refused.emplace_back(request, Listeners{});
        return request;
    };
    if (file && file->path.empty()) return fail("no file to write the body into");
    if (!HasWebScheme(url))
        return fail(url.empty() ? "no address to send to" : "only http and https addresses are allowed");
    // A line break inside a header would let its value add headers of its own.
    const auto breaksLine = [](const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; };
    for (const HttpHeader& header : headers)
        if (header.name.empty() || breaksLine(header.name) || breaksLine(header.value))
            return fail("a header is empty or holds a line break");
    // Owned from here on, so each later refusal frees the curl objects made so far.
    auto transfer = std::make_unique<Transfer>();
    transfer->easy = curl_easy_init();
    if (!multi || !transfer->easy) return fail("libcurl is not available");
    transfer->request = request;
    transfer->maxResponseBytes = options.maxResponseBytes;
    CURL* easy = transfer->easy;

    // Curl copies string options, so temporaries are fine here; lists, forms and buffers are not
    // copied and belong to the Transfer.
    curl_easy_setopt(easy, CURLOPT_URL, request->url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // The check above sees only the first address; this holds redirects to the same schemes.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 8L);
    // Curl's timeouts may otherwise rely on signals, which do not suit a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 demands that the certificate names the host; VERIFYPEER alone would accept a valid
    // certificate of another one.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, options.caFile.c_str());
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(options.timeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(options.connectTimeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText.data());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::ReceiveHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    // Lets Pump get from a finished curl handle back to its Transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    // curl's own low-speed check averages over several seconds; the client watches for silence itself.
    transfer->stallTimeout = std::chrono::duration<float>(options.stallTimeoutSeconds);
    transfer->lastActivity = std::chrono::steady_clock::now();
    // Sends HEAD and keeps curl from waiting for a body that will not come.
    if (method == HttpRequest::Method::Head) curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    if (file) {
        transfer->fileTarget = *file;
        // An open range: "1000-" asks for everything from byte 1000 on.
        if (file->resumeFrom > 0)
            curl_easy_setopt(easy, CURLOPT_RANGE, (std::to_string(file->resumeFrom) + "-").c_str());
    }

    for (const HttpHeader& header : headers)
        transfer->headers = curl_slist_append(transfer->headers, (header.name + ": " + header.value).c_str());
    // No "Expect: 100-continue" round trip: servers that ignore it would stall every larger post.
    transfer->headers = curl_slist_append(transfer->headers, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

    if (const auto* raw = std::get_if<std::string_view>(&body.content)) {
        // Set before the copy, because curl copies by this size; without it the body would end at
        // its first zero byte.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(raw->size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, raw->data());
    } else if (const auto* fields = std::get_if<const std::vector<FormField>*>(&body.content)) {
        transfer->form = curl_mime_init(easy);
        for (const FormField& field : **fields) {
            curl_mimepart* part = curl_mime_addpart(transfer->form);
            curl_mime_name(part, field.name.c_str());
            // The explicit length lets a field value hold zero bytes.
            curl_mime_data(part, field.value.data(), field.value.size());
        }
        curl_easy_setopt(easy, CURLOPT_MIMEPOST, transfer->form);
    } else if (method == HttpRequest::Method::Post) {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, 0L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, "");
    }

    // Only registers the transfer; data moves in Pump.
    if (curl_multi_add_handle(static_cast<CURLM*>(multi), easy) != CURLM_OK) return fail("libcurl refused the request");
    transfers.push_back(std::move(transfer));
    return request;
}

void HttpClient::Pump()
{
    notices.clear();
    // Requests refused since the last pump are told first. The request itself was filled in by
    // Start, so one without a callback needs nothing more.
    for (auto& [request, listeners] : refused)
        if (listeners.onDone) notices.push_back({request, std::move(listeners.onDone)});
    refused.clear();
    if (multi && !transfers.empty()) {
        int running = 0;
        // Does what is possible now and returns without waiting.
        curl_multi_perform(static_cast<CURLM*>(multi), &running);
        // Done before the finished ones are removed, so the last progress notice comes ahead of
        // the done notice.
        for (const auto& transfer : transfers)
            CollectProgress(*transfer);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(static_cast<CURLM*>(multi), &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            // Finish ends the transfer, and with it the message: read the result first.
            const int result = message->data.result;
            if (transfer) Finish(*transfer, result);
        }
        // After the results, so a transfer that has just completed is not taken for a silent one.
        EndStalledTransfers();
    }
    // Last, since callbacks may start or cancel requests and so change the lists walked above.
    RunNotices();
}

void HttpClient::EndStalledTransfers()
{
    const auto now = std::chrono::steady_clock::now();
    // The index moves on only past transfers that stay: Finish removes the current one and the
    // next takes its place.
    for (std::size_t i = 0; i < transfers.size();) {
        Transfer& transfer = *transfers[i];
        if (!transfer.IsStalled(now)) {
            ++i;
            continue;
        }
        // Set before Finish, which words the error by it.
        transfer.stalled = true;
        Finish(transfer, CURLE_OPERATION_TIMEDOUT);  // removes it from the list
    }
}

void HttpClient::CollectProgress(Transfer& transfer)
{
    Listeners& listeners = transfer.listeners;
    // At most one notice per new byte count, however many pieces arrived in a pump. Finish calls
    // this again, and an unchanged count adds nothing.
    if (!listeners.onProgress || transfer.request->bytesReceived == listeners.reportedBytes) return;
    listeners.reportedBytes = transfer.request->bytesReceived;
    // Copied, not moved as onDone is, because progress is reported again later.
    notices.push_back({transfer.request, listeners.onProgress});
}

void HttpClient::RunNotices()
{
    // Callbacks may start, cancel or finish other requests: run them from a list of their own.
    std::vector<Notice> running;
    running.swap(notices);
    for (const Notice& notice : running)
        if (!notice.request->cancelled) notice.callback(*notice.request);
    running.clear();
    if (notices.empty()) notices.swap(running);  // keep the grown buffer
}

// Sleeps until a connection has something to do or the time is up, and moves no data itself, so a
// Pump has to follow. With nothing running it returns at once, which also lets refused requests be
// reported without delay.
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
    // Unknown, refused and finished requests are left as they are.
    if (it == transfers.end()) return;
    // Filled in before Remove, which destroys the Transfer; the handle passed in may be a
    // reference into it, as in the destructor. The listeners go with it, so onDone is not called.
    HttpRequest& state = *(*it)->request;
    state.error = "cancelled";
    state.responseCode = 0;
    state.body.clear();
    state.done = true;
    state.cancelled = true;
    Remove(**it);
}

std::size_t HttpClient::GetRunningCount() const { return transfers.size(); }

// Settles the request, queues its notice and destroys the transfer, so the caller must not touch
// it afterwards. An HTTP error status is no failure here: a 404 ends with responseCode 404, its
// body kept and no error text.
void HttpClient::Finish(Transfer& transfer, int result)
{
    HttpRequest& request = *transfer.request;
    auto code = CURLcode(result);
    // The file is closed before the result is judged: a download that curl calls complete still
    // fails when its last bytes cannot be stored. An error from curl is not overwritten.
    if (!transfer.CloseFile() && code == CURLE_OK) code = CURLE_WRITE_ERROR;
    CollectProgress(transfer);
    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        request.responseCode = status;
    } else {
        request.responseCode = 0;
        // A partial body must not be taken for a whole answer.
        request.body.clear();
        // True for curl's own time limits and for stalled transfers, which arrive with the same
        // code.
        request.timedOut = code == CURLE_OPERATION_TIMEDOUT;
        // From the most exact reason to the most general: for a response that is too long, curl
        // itself knows only of a write error.
        if (transfer.tooLong)
            request.error = "the response is longer than " + std::to_string(transfer.maxResponseBytes) + " bytes";
        else if (transfer.stalled)
            request.error =
                "nothing arrived for " + std::to_string(long(transfer.stallTimeout.count() * 1000.0f)) + " ms";
        else if (!transfer.fileError.empty())
            request.error = transfer.fileError;
        else if (transfer.errorText[0] != '\0')
            request.error = transfer.errorText.data();
        else
            request.error = curl_easy_strerror(code);
    }
    request.done = true;
    // Queued before Remove, since the listeners are destroyed with the transfer; the notice keeps
    // the request alive.
    if (transfer.listeners.onDone) notices.push_back({transfer.request, std::move(transfer.listeners.onDone)});
    Remove(transfer);
}

void HttpClient::Remove(Transfer& transfer)
{
    // libcurl wants an easy handle taken out of the multi handle before it is cleaned up, which
    // the erase below does through the destructor.
    curl_multi_remove_handle(static_cast<CURLM*>(multi), transfer.easy);
    std::erase_if(transfers, [&transfer](const auto& held) { return held.get() == &transfer; });
}

}  // namespace engine
