#include "game/services/AnalyticsEventManager.h"

#include "engine/core/Log.h"
#include "engine/platform/AttributionAnalytics.h"
#include "engine/platform/PlatformServices.h"
#include "game/framework/state/MediumManager.h"

#include <algorithm>

namespace game {

namespace {

// Values that identify the device or the player never reach the log.
bool IsIdentifier(std::string_view key) { return key == "player_id"; }

}  // namespace

void AnalyticsEventManager::EventNoPram(std::string_view eventName) { SendEvent(eventName, {}); }

void AnalyticsEventManager::SendEvent(std::string_view eventName, const Pairs& pairs)
{
    engine::Log::Error(eventName);
    for (const auto& [key, value] : pairs)
        engine::Log::Error(key + "   " + (IsIdentifier(key) ? std::string("(hidden)") : value));
    const auto& rows = MediumManager::Instance()->m_eventDatas;
    const auto row =
        std::find_if(rows.begin(), rows.end(), [&](const auto& data) { return data && data->EventName == eventName; });
    // Every name sent must have a row; a missing one is logged rather than sent with no token.
    if (row == rows.end()) {
        engine::Log::Error("没有找到事件：" + std::string(eventName));
        return;
    }
    engine::AnalyticsEvent event((*row)->ToKen);
    for (const auto& [key, value] : pairs)
        event.AddCallbackParameter(key, value);
    engine::PlatformServices::Get().GetAnalytics().TrackEvent(event);
}

}  // namespace game
