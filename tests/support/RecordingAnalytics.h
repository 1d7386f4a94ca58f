#pragma once
#include "engine/platform/AttributionAnalytics.h"

#include <vector>

namespace testing_support {

// Keeps every analytics event a test's code sends, in order, in a list the test owns.
class RecordingAnalytics final : public engine::AttributionAnalytics
{
public:
    explicit RecordingAnalytics(std::vector<engine::AnalyticsEvent>& events) : events(events) {}
    void TrackEvent(const engine::AnalyticsEvent& event) override { events.push_back(event); }

private:
    std::vector<engine::AnalyticsEvent>& events;
};

}  // namespace testing_support
