/*
 * Checks a static event table that holds, for each event code, listeners of one signature, and
 * that throws when a call uses another one. No fixture empties the table between tests, so each
 * test uses an event code of its own and removes the listeners it added. The listeners write into
 * a shared list of strings, whose order and length show who was called and how often.
 */
#include "game/framework/core/EventCenter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using game::CallBack;
using game::EventCenter;
using game::EventTypeEnum;
using testing::HasSubstr;

namespace {
// A subscriber like the game's components: listeners are its methods.
struct Listener
{
    // Not owned. It points at the list of the test, which is declared before the listeners and so
    // outlives them.
    std::vector<std::string>* heard = nullptr;
    std::string name;
    CallBack<> other;  // removed by OnEvent when set
    // Writes its name first and then may remove another listener, which changes the table in the
    // middle of a broadcast.
    void OnEvent()
    {
        heard->push_back(name);
        if (other) EventCenter::RemoveListener(EventTypeEnum::FreshPlayerName, other);
    }
    void OnText(std::string text) { heard->push_back(name + ":" + text); }
    void OnFlag(bool flag) { heard->push_back(name + (flag ? ":1" : ":0")); }
    void OnCount(int count) { heard->push_back(name + ":" + std::to_string(count)); }
};

// Returns the text of an EventCenterError, or an empty string if the call throws nothing, so that
// a missing error fails the substring check. Exceptions of other types pass through and fail the
// test.
std::string MessageOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const game::EventCenterError& error) {
        return error.what();
    }
    return "";
}
}  // namespace

TEST(EventCenter, BroadcastWithoutListenersDoesNothing)
{
    EXPECT_NO_THROW(EventCenter::Broadcast(EventTypeEnum::StartToMatch));
    // A broadcast must not create an entry for a code nobody listens to.
    EXPECT_FALSE(EventCenter::HasEntry(EventTypeEnum::StartToMatch));
}

TEST(EventCenter, ListenerAddedTwiceRunsTwiceAndOneRemovalLeavesOne)
{
    std::vector<std::string> heard;
    Listener a{&heard, "a", {}};
    const CallBack<std::string> listener(&a, &Listener::OnText);
    EventCenter::AddListener(EventTypeEnum::ShowTips, listener);
    EventCenter::AddListener(EventTypeEnum::ShowTips, listener);
    // The literal is a const char pointer, yet it has to reach listeners registered for
    // std::string. The later broadcast passes a std::string itself.
    EventCenter::Broadcast(EventTypeEnum::ShowTips, "1157");
    EXPECT_EQ(heard, (std::vector<std::string>{"a:1157", "a:1157"}));

    // A CallBack built anew from the same object and method matches the stored one, so nobody has
    // to keep the original in order to remove it.
    EventCenter::RemoveListener(EventTypeEnum::ShowTips, CallBack<std::string>(&a, &Listener::OnText));
    heard.clear();
    EventCenter::Broadcast(EventTypeEnum::ShowTips, std::string("1154"));
    EXPECT_EQ(heard, (std::vector<std::string>{"a:1154"}));

    EventCenter::RemoveListener(EventTypeEnum::ShowTips, listener);
    // The last removal takes the entry away too. One more removal then finds no event code and
    // throws.
    EXPECT_FALSE(EventCenter::HasEntry(EventTypeEnum::ShowTips));
    EXPECT_THAT(MessageOf([&] { EventCenter::RemoveListener(EventTypeEnum::ShowTips, listener); }),
                HasSubstr("移除监听错误：没有事件码ShowTips"));
}

TEST(EventCenter, TypeMismatchesThrowAndLeaveTheTableAsItWas)
{
    std::vector<std::string> heard;
    Listener a{&heard, "a", {}};
    // The first listener fixes the type of this event as bool. The three calls below use int, and
    // each fails with a message of its own.
    EventCenter::AddListener(EventTypeEnum::CancelSkill, CallBack<bool>(&a, &Listener::OnFlag));

    EXPECT_THAT(
        MessageOf([&] { EventCenter::AddListener(EventTypeEnum::CancelSkill, CallBack<int>(&a, &Listener::OnCount)); }),
        HasSubstr("尝试为事件CancelSkill添加不同类型的委托"));
    EXPECT_THAT(MessageOf([&] {
                    EventCenter::RemoveListener(EventTypeEnum::CancelSkill, CallBack<int>(&a, &Listener::OnCount));
                }),
                HasSubstr("移除监听错误：尝试为事件CancelSkill移除不同类型的委托"));
    // C++ would convert 3 to bool without complaint; the event table compares the types instead
    // and refuses.
    EXPECT_THAT(MessageOf([&] { EventCenter::Broadcast(EventTypeEnum::CancelSkill, 3); }),
                HasSubstr("广播事件错误：事件CancelSkill对应委托具有不同的类型"));
    EXPECT_TRUE(heard.empty());

    EventCenter::Broadcast(EventTypeEnum::CancelSkill, true);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:1"}));
    // Removing a listener of the right type that was never added changes nothing.
    Listener b{&heard, "b", {}};
    EventCenter::RemoveListener(EventTypeEnum::CancelSkill, CallBack<bool>(&b, &Listener::OnFlag));
    EXPECT_TRUE(EventCenter::HasEntry(EventTypeEnum::CancelSkill));
    EventCenter::RemoveListener(EventTypeEnum::CancelSkill, CallBack<bool>(&a, &Listener::OnFlag));
}

TEST(EventCenter, ListenersAreFixedWhenTheBroadcastStarts)
{
    std::vector<std::string> heard;
    Listener a{&heard, "a", {}}, b{&heard, "b", {}};
    const CallBack<> listenerB(&b, &Listener::OnEvent);
    // Listener a is registered first, so it removes b at a moment when b has not been called yet.
    a.other = listenerB;
    EventCenter::AddListener(EventTypeEnum::FreshPlayerName, CallBack<>(&a, &Listener::OnEvent));
    EventCenter::AddListener(EventTypeEnum::FreshPlayerName, listenerB);
    EventCenter::Broadcast(EventTypeEnum::FreshPlayerName);
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));  // b removed by a, still called this time
    heard.clear();
    // Already removed, b needs no second removal, so a only records its name this time.
    a.other = {};
    EventCenter::Broadcast(EventTypeEnum::FreshPlayerName);
    EXPECT_EQ(heard, (std::vector<std::string>{"a"}));
    EventCenter::RemoveListener(EventTypeEnum::FreshPlayerName, CallBack<>(&a, &Listener::OnEvent));
}

TEST(EventCenter, ThrowingListenerEndsTheBroadcast)
{
    std::vector<std::string> heard;
    Listener b{&heard, "b", {}};
    // Kept in a variable because the removal at the end has to name the same listener.
    const auto thrower = CallBack<int>::Of(&heard, 1, [](int) { throw std::runtime_error("listener failed"); });
    EventCenter::AddListener(EventTypeEnum::FreshPlayerMoney, thrower);
    EventCenter::AddListener(EventTypeEnum::FreshPlayerMoney, CallBack<int>(&b, &Listener::OnCount));
    EXPECT_THROW(EventCenter::Broadcast(EventTypeEnum::FreshPlayerMoney, 1), std::runtime_error);
    // The list stays empty because b comes after the thrower and is not reached. The exception
    // goes to the caller of Broadcast and removes nobody, so both listeners are taken out by hand.
    EXPECT_TRUE(heard.empty());
    EventCenter::RemoveListener(EventTypeEnum::FreshPlayerMoney, thrower);
    EventCenter::RemoveListener(EventTypeEnum::FreshPlayerMoney, CallBack<int>(&b, &Listener::OnCount));
    EXPECT_FALSE(EventCenter::HasEntry(EventTypeEnum::FreshPlayerMoney));
}
