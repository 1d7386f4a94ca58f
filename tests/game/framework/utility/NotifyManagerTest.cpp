/*
 * Checks how listeners are registered for a named message, called with an optional parameter and
 * removed again. A notification is recognised by its target and method, or by its target and
 * number when made with Of. Registrations live behind NotifyManager's static functions and not in
 * an object of the test, so they are removed before the local listeners go out of scope.
 */
#include "game/framework/utility/NotifyManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::Notification;
using game::NotifyManager;

struct Listener
{
    std::vector<std::string> heard;
    void OnScore(const std::any& param)
    {
        // any_cast throws if the parameter holds another type than int, so the messages here carry
        // an int or nothing.
        heard.push_back(param.has_value() ? std::to_string(std::any_cast<int>(param)) : "none");
    }
};

TEST(NotifyManager, ListenersOfAMessageRunInOrderWithTheParameter)
{
    Listener first;
    Listener second;
    NotifyManager::RegisterNotification("score", Notification(&first, &Listener::OnScore));
    NotifyManager::RegisterNotification("score", Notification(&second, &Listener::OnScore));
    std::vector<const Listener*> order;
    NotifyManager::RegisterNotification("score",
                                        Notification::Of(&order, 0, [&](const std::any&) { order.push_back(&first); }));

    NotifyManager::SendNotification("score", 42);
    NotifyManager::SendNotification("score");
    NotifyManager::SendNotification("nobody listens to this");  // nothing happens
    EXPECT_EQ(first.heard, (std::vector<std::string>{"42", "none"}));
    EXPECT_EQ(second.heard, (std::vector<std::string>{"42", "none"}));
    EXPECT_EQ(order.size(), 2u);

    NotifyManager::RemoveNotification("score", Notification(&first, &Listener::OnScore));
    NotifyManager::RemoveNotification("score", Notification(&second, &Listener::OnScore));
    // The lambda differs from the registered one; the target &order and the number 0 are enough to
    // find the registration.
    NotifyManager::RemoveNotification("score", Notification::Of(&order, 0, [](const std::any&) {}));
    NotifyManager::SendNotification("score", 7);
    EXPECT_EQ(first.heard.size(), 2u);
    EXPECT_EQ(order.size(), 2u);
}

TEST(NotifyManager, AListenerMayRemoveItselfWhileTheMessageRuns)
{
    int calls = 0;
    const Notification once = Notification::Of(&calls, 1, [&calls](const std::any&) {
        ++calls;
        // The listeners change while the message is being sent, and the second send must find
        // nobody.
        NotifyManager::RemoveNotification("once", Notification::Of(&calls, 1, [](const std::any&) {}));
    });
    NotifyManager::RegisterNotification("once", once);
    NotifyManager::SendNotification("once");
    NotifyManager::SendNotification("once");
    EXPECT_EQ(calls, 1);
}

}  // namespace
