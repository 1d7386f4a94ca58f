/*
 * Holds the one event table that the bus templates share, and builds the texts of their errors.
 * The table is made on the first call to Table(), so listeners may subscribe even during static
 * initialisation.
 */
#include "game/framework/core/EventCenter.h"

namespace game {

std::map<EventTypeEnum, std::unique_ptr<EventCenter::ListenerList>>& EventCenter::Table()
{
    static std::map<EventTypeEnum, std::unique_ptr<ListenerList>> m_EventTable;
    return m_EventTable;
}

bool EventCenter::HasEntry(EventTypeEnum event) { return Table().contains(event); }

std::string EventCenter::Format(const char* pattern, EventTypeEnum event, const std::string& a, const std::string& b)
{
    std::string text = pattern;
    // Replaces the first occurrence only; a pattern without the placeholder stays as it is, so
    // shorter patterns may omit {1} and {2}.
    auto replace = [&text](std::string_view placeholder, std::string_view value) {
        if (const std::size_t at = text.find(placeholder); at != std::string::npos)
            text.replace(at, placeholder.size(), value);
    };
    replace("{0}", ToString(event));
    replace("{1}", a);
    replace("{2}", b);
    return text;
}

}  // namespace game
