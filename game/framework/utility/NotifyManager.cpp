/*
 * Keeps one table for the whole process, from message text to its listeners, and calls them from
 * within the send. Removing a message's last listener drops its entry too, so the table does not
 * fill up with empty lists.
 */
#include "game/framework/utility/NotifyManager.h"

namespace game {

void NotifyManager::RegisterNotification(const std::string& message, Notification method)
{
    callbacks()[message].Add(std::move(method));
}

void NotifyManager::RemoveNotification(const std::string& message, const Notification& method)
{
    const auto found = callbacks().find(message);
    if (found == callbacks().end()) return;
    found->second.Remove(method);
    if (found->second.Empty()) callbacks().erase(found);
}

void NotifyManager::SendNotification(const std::string& message) { SendNotification(message, std::any{}); }

void NotifyManager::SendNotification(const std::string& message, const std::any& param)
{
    const auto found = callbacks().find(message);
    if (found == callbacks().end()) return;
    // Invoke works on a copy, so listeners may register or remove while it runs.
    const Delegate<const std::any&> listeners = found->second;
    listeners.Invoke(param);
}

std::map<std::string, Delegate<const std::any&>>& NotifyManager::callbacks()
{
    // Built on first use, so other static initialisers can already register listeners.
    static std::map<std::string, Delegate<const std::any&>> table;
    return table;
}

}  // namespace game
