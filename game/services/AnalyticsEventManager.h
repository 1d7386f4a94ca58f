#pragma once
#include "game/framework/core/MonoSingleton.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

// Sends analytics events by name: the token of each name comes from the facade's EventData table.
class AnalyticsEventManager : public MonoSingleton<AnalyticsEventManager>
{
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    void EventNoPram(std::string_view eventName);
    void SendEvent(std::string_view eventName, const Pairs& pairs);
};

}  // namespace game
