#pragma once
#include "engine/platform/HttpRequest.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class HttpClient;
}

namespace game {

struct DownloadOptions
{
    std::function<void(const std::string& error)> failed;  // once, with why, when the download fails
    engine::HttpClient* client = nullptr;                  // none: the platform's; it must outlive the download
    int timeoutMilliseconds = 100000;                      // Download::TIMEOUT
};

// Downloads one file over HTTP to the path desDir, on the main loop: the engine's web client moves the bytes
// while it is pumped each frame, and every callback runs on the main thread. The body goes into desDir + ".part"
// and takes desDir's place only once it is whole, so a download that fails, times out, is stopped or is cut off
// never leaves a half file at desDir. With isSupportResume the part file outlives a failure or a stop, and the
// next download of the same path continues it; a file already whole at desDir is not fetched again.
class Download
{
public:
    static constexpr int TIMEOUT = 100000;  // milliseconds to connect, to answer the HEAD, or between two bytes
    using Options = DownloadOptions;

    // Starts at once. `callback` runs once the file is whole at desDir.
    Download(std::string url, std::string desDir, bool isSupportResume, std::function<void()> callback,
             Options options = {});
    // Ends a running transfer without calling back; the part file stays only when it can be resumed.
    ~Download();
    Download(const Download&) = delete;
    Download& operator=(const Download&) = delete;

    // 0 to 1 of the body, the resumed bytes included; stays 0 while the length is unknown.
    float progress() const { return progressValue; }
    // The download has ended: whole, failed or stopped.
    bool isDone() const { return done; }
    bool isStop() const { return stopped; }
    // True ends the download at once (no callback, not a failure); false only clears the flag.
    void isStop(bool value);
    // Why it failed; empty otherwise.
    const std::string& GetError() const { return error; }

private:
    void Start();
    void OnHead(const engine::HttpRequest& head);
    void StartBody();
    void OnBodyProgress(const engine::HttpRequest& body);
    void OnBody(const engine::HttpRequest& body);
    void Complete();
    void Fail(std::string why);
    void DropPartUnlessResumable();
    std::uint64_t SizeOf(const std::string& path) const;
    engine::HttpOptions RequestOptions(bool wholeRequestLimit) const;

    std::string url;
    std::string desDir;
    std::string partPath;
    bool isSupportResume;
    std::function<void()> callback;
    Options options;
    engine::HttpClient* client;

    engine::HttpRequestHandle request;
    std::int64_t total = -1;        // the body's length from the HEAD, -1 unknown
    std::uint64_t resumedFrom = 0;  // bytes of the part file the running request continues
    float progressValue = 0.0f;
    bool done = false;
    bool stopped = false;
    std::string error;
};

}  // namespace game
