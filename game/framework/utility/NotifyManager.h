#pragma once
#include "engine/core/Behaviour.h"
#include "game/framework/core/CallBack.h"
#include "game/framework/core/Delegate.h"

#include <any>
#include <map>
#include <string>

namespace game {

// A listener of NotifyManager: one argument of any type (empty when the sender gave none).
using Notification = CallBack<const std::any&>;

// A message bus keyed by text, beside the game's own event bus. Listeners of one message run in the order they
// were added, on the sender's thread, at once.
class NotifyManager : public engine::Behaviour
{
public:
    static void RegisterNotification(const std::string& message, Notification method);
    // Takes out the last registration of `method` for `message`. A listener bound to an object must be removed
    // before the object goes, or a later message would reach it.
    static void RemoveNotification(const std::string& message, const Notification& method);
    static void SendNotification(const std::string& message);
    static void SendNotification(const std::string& message, const std::any& param);

private:
    static std::map<std::string, Delegate<const std::any&>>& callbacks();
};

}  // namespace game
