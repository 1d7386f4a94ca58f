#pragma once
#include "engine/platform/AttributionAnalytics.h"
#include "engine/platform/HttpRequest.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class HttpClient;

/// Keeps every event as one JSON line {"token", "parameters", "created"} in a file of the data folder, and when an
/// endpoint is set also posts the same JSON there. Parameter values are the game's own texts; they are written to
/// the file but never to the log.
class DesktopAttributionAnalytics final : public AttributionAnalytics
{
public:
    /// `client` is used only with an endpoint; its owner keeps it alive as long as this object.
    DesktopAttributionAnalytics(std::filesystem::path file, std::string endpoint = {}, HttpClient* client = nullptr);

    static std::filesystem::path DefaultPath();

    void TrackEvent(const AnalyticsEvent& event) override;
    /// Logs the posts that failed since the last pump (status only).
    void Pump() override;

    std::size_t GetPendingPostCount() const { return posts.size(); }

private:
    std::filesystem::path file;
    std::string endpoint;
    HttpClient* client;
    std::vector<HttpRequestHandle> posts;
    bool reportedWriteError = false;
};

}  // namespace engine
