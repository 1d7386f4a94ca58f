#pragma once
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// An attribution event: the analytics service knows events by token, not by name.
struct AnalyticsEvent
{
    explicit AnalyticsEvent(std::string token) : token(std::move(token)) {}
    void AddCallbackParameter(std::string key, std::string value)
    {
        callbackParameters.emplace_back(std::move(key), std::move(value));
    }

    std::string token;
    std::vector<std::pair<std::string, std::string>> callbackParameters;  // in the order added
};

/// The attribution-analytics SDK. Results and errors of the service never reach the game.
class AttributionAnalytics
{
public:
    virtual ~AttributionAnalytics() = default;
    virtual void TrackEvent(const AnalyticsEvent& event) = 0;
    /// Completes background work; called once per frame.
    virtual void Pump() {}
};

}  // namespace engine
