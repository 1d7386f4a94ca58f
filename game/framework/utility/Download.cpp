/*
 * Fetches a file in two requests: a HEAD that learns the length, then a GET that streams the body
 * into a part file, which is renamed to the destination once accepted. The constructor starts the
 * chain, and the GET is begun from the HEAD's completion handler. The part file's size on disk is
 * the only record of how far an earlier attempt got, so it decides between finishing at once,
 * resuming and starting over.
 */
#include "game/framework/utility/Download.h"

#include "engine/core/Log.h"
#include "engine/platform/File.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/PlatformServices.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace game {
namespace {
void RemoveFile(const std::string& path)
{
    std::error_code ignored;  // a part file that cannot go is only restarted next time
    std::filesystem::remove(path, ignored);
}
}  // namespace

// The initialisers read this->desDir and this->options because the parameters of those names have
// been moved from by then. This relies on the order in which the members are declared.
Download::Download(std::string url, std::string desDir, bool isSupportResume, std::function<void()> callback,
                   Options options)
    : url(std::move(url)), desDir(std::move(desDir)), partPath(this->desDir + ".part"),
      isSupportResume(isSupportResume), callback(std::move(callback)), options(std::move(options)),
      client(this->options.client ? this->options.client : &engine::PlatformServices::Get().GetHttp())
{
    Start();
}

Download::~Download()
{
    // done is set before either callback runs, so an owner that destroys this object from a
    // callback cancels nothing here.
    if (done) return;
    // The request's handlers capture this, so it has to be cancelled before the object goes.
    client->Cancel(request);
    DropPartUnlessResumable();
}

void Download::isStop(bool value)
{
    stopped = value;
    // Clearing the flag does not restart a stopped download, as done stays set.
    if (!value || done) return;
    client->Cancel(request);
    done = true;
    DropPartUnlessResumable();
}

void Download::Start()
{
    // Without resuming, an old part has to go before the HEAD answers: OnHead would take one of
    // full length for the finished body.
    if (!isSupportResume) RemoveFile(partPath);
    request = client->Head(url, {}, RequestOptions(true));
    client->OnDone(request, [this](const engine::HttpRequest& head) { OnHead(head); });
}

void Download::OnHead(const engine::HttpRequest& head)
{
    if (head.IsNetworkError() || head.IsHttpError())
        return Fail("the server gave no length (" +
                    (head.IsNetworkError() ? head.GetError() : "status " + std::to_string(head.GetResponseCode())) +
                    ")");
    total = head.GetContentLength();
    // Without a length a part file cannot be known to belong to this body: start over.
    if (total < 0) RemoveFile(partPath);
    // With a total of 1000, a part of 400 is resumed, one of 1000 is only renamed and one of 1200
    // is deleted. A total of 0 skips this, since SizeOf gives 0 for a missing file as well.
    if (total > 0) {
        if (isSupportResume && engine::File::Exists(desDir) && SizeOf(desDir) == std::uint64_t(total))
            return Complete();  // already whole: nothing to fetch
        if (SizeOf(partPath) >= std::uint64_t(total)) {
            if (SizeOf(partPath) == std::uint64_t(total)) return Complete();
            RemoveFile(partPath);  // longer than the file: not a part of it
        }
    }
    StartBody();
}

void Download::StartBody()
{
    // Measured only now, because OnHead may just have deleted the part.
    resumedFrom = isSupportResume ? SizeOf(partPath) : 0;
    request = client->GetToFile(url, {partPath, resumedFrom}, {}, RequestOptions(false));
    client->OnProgress(request, [this](const engine::HttpRequest& body) { OnBodyProgress(body); });
    client->OnDone(request, [this](const engine::HttpRequest& body) { OnBody(body); });
}

void Download::OnBodyProgress(const engine::HttpRequest& body)
{
    if (total <= 0) return;
    // A server that ignored the range sends the whole body again.
    const std::uint64_t kept = body.GetResponseCode() == 206 ? resumedFrom : 0;
    // Resumed at 400 of 1000 with 100 bytes received, a 206 answer gives 0.5 and a 200 answer
    // gives 0.1.
    progressValue = std::min(1.0f, float(double(kept + body.GetBytesReceived()) / double(total)));
}

void Download::OnBody(const engine::HttpRequest& body)
{
    engine::Log::Info(">>>>>>>>>");
    if (body.IsNetworkError())
        return Fail(body.IsTimedOut() ? "it timed out" : "the transfer broke off (" + body.GetError() + ")");
    if (body.GetResponseCode() == 416) RemoveFile(partPath);  // the part cannot be continued: the next try starts over
    if (body.IsHttpError() || body.GetResponseCode() < 200 || body.GetResponseCode() >= 300)
        return Fail("the server answered with status " + std::to_string(body.GetResponseCode()));
    // The size on disk includes the resumed bytes, so it compares directly with the full length.
    // An unknown length (-1) skips the check.
    const std::uint64_t size = SizeOf(partPath);
    if (total >= 0 && size != std::uint64_t(total))
        return Fail("it ended after " + std::to_string(size) + " of " + std::to_string(total) + " bytes");
    Complete();
}

void Download::Complete()
{
    // OnHead can come here with the file already at desDir and no part beside it.
    if (engine::File::Exists(partPath)) {
        std::error_code failed;
        std::filesystem::rename(partPath, desDir, failed);
        if (failed) return Fail("the finished file could not take its place: " + failed.message());
    }
    progressValue = 1.0f;
    done = true;
    // Last: the callback may end this download's owner, and this object with it.
    if (callback) callback();
}

void Download::Fail(std::string why)
{
    done = true;
    error = "Download to " + desDir + " failed: " + why;
    engine::Log::Error(error);
    DropPartUnlessResumable();
    // Last, as in Complete.
    if (options.failed) options.failed(error);
}

void Download::DropPartUnlessResumable()
{
    if (!isSupportResume) RemoveFile(partPath);
}

std::uint64_t Download::SizeOf(const std::string& path) const
{
    std::error_code failed;
    const auto size = std::filesystem::file_size(path, failed);
    // A file that is missing or cannot be measured counts as empty, so there is nothing to resume.
    return failed ? 0 : size;
}

engine::HttpOptions Download::RequestOptions(bool wholeRequestLimit) const
{
    engine::HttpOptions settings = client->GetDefaults();
    const float seconds = float(options.timeoutMilliseconds) / 1000.0f;
    settings.connectTimeoutSeconds = seconds;
    // Only the HEAD is limited as a whole (100000 ms gives 100 s). The body gets 0 here and keeps
    // the connect and stall limits.
    settings.timeoutSeconds = wholeRequestLimit ? seconds : 0.0f;
    settings.stallTimeoutSeconds = seconds;
    return settings;
}

}  // namespace game
