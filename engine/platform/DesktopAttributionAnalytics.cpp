/*
 * Records each event as a JSON line appended to a file and, given an endpoint and a client, posts
 * the same text there. TrackEvent writes the line and starts the post; Pump later drops finished
 * posts and logs the failed ones without sending them again. A file error does not hold back the
 * post.
 */
#include "engine/platform/DesktopAttributionAnalytics.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/HttpClient.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace engine {
namespace {
std::int64_t UnixSeconds()
{
    return (DateTime::UtcNow().Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
}
}  // namespace

// The client is held by plain pointer and not owned, so it must outlive its use here. A null
// client or an empty endpoint leaves the file as the only output.
DesktopAttributionAnalytics::DesktopAttributionAnalytics(std::filesystem::path file, std::string endpoint,
                                                         HttpClient* client)
    : file(std::move(file)), endpoint(std::move(endpoint)), client(client)
{}

std::filesystem::path DesktopAttributionAnalytics::DefaultPath()
{
    return DataPaths::GetPersistentDataPath() / "analytics.jsonl";
}

void DesktopAttributionAnalytics::TrackEvent(const AnalyticsEvent& event)
{
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    for (const auto& [key, value] : event.callbackParameters)
        parameters[key] = value;  // a repeated key keeps its last value, as the service does
    nlohmann::ordered_json line{{"token", event.token}, {"parameters", parameters}, {"created", UnixSeconds()}};
    // Indent -1 keeps the event on one line, with line breaks inside values escaped. The replace
    // handler substitutes invalid UTF-8, where the default handler would throw.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);

    std::ofstream out(file, std::ios::binary | std::ios::app);
    out << text << '\n';
    // Flushing first lets a failed write show in the stream state tested next, instead of staying
    // hidden in the buffer.
    out.flush();
    if (!out && !reportedWriteError) {
        reportedWriteError = true;  // once: a full disk would otherwise log every event
        Log::Error("Cannot append analytics events to " + file.string() + "; they are dropped");
    }
    if (!endpoint.empty() && client)
        posts.push_back(client->Post(endpoint, text, {{"Content-Type", "application/json"}}));
}

void DesktopAttributionAnalytics::Pump()
{
    std::erase_if(posts, [](const HttpRequestHandle& post) {
        // A handle stays in the list until its request is done, so its result can still be
        // checked.
        if (!post->IsDone()) return false;
        if (post->IsNetworkError() || post->IsHttpError())
            Log::Error("An analytics post failed (status " + std::to_string(post->GetResponseCode()) + ")");
        return true;
    });
}

}  // namespace engine
