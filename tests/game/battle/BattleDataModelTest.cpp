/*
 * Checks which setters of the battle data model notify, with what name and sender, and how the
 * list of listeners behaves while it changes. Recorder turns notifications into strings, which the
 * tests compare as whole sequences, so a missing, extra or misplaced call fails. The parameterised
 * test covers the five notifying properties, and the plain tests cover start values, silent
 * setters, unclamped values and subscription.
 */
#include "game/battle/BattleDataModel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using game::BattleDataModel;
using game::PropertyChangedEventArgs;
using game::PropertyChangedEventHandler;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {
// Records every notification it hears, tagged with its own label so that the order of listeners shows.
class Recorder
{
public:
    // Without a shared list it writes to its own, and with one several recorders interleave in a
    // single log. Since log may point at the member own, a recorder should stay where it was
    // built: a copy would still write into the first one's list.
    explicit Recorder(std::string label, std::vector<std::string>* shared = nullptr)
        : label(std::move(label)), log(shared ? shared : &own)
    {}
    void OnChanged(BattleDataModel* sender, const PropertyChangedEventArgs& args)
    {
        lastSender = sender;
        // An empty label logs just "KillCount", while the label "a" logs "a:KillCount".
        log->push_back(label.empty() ? args.PropertyName : label + ":" + args.PropertyName);
    }
    // Builds a new handler on each call. Removal with a second one works because handlers match by
    // object and method, not by instance.
    PropertyChangedEventHandler Handler() { return PropertyChangedEventHandler(this, &Recorder::OnChanged); }
    const std::vector<std::string>& Log() const { return *log; }

    BattleDataModel* lastSender = nullptr;

private:
    std::string label;
    std::vector<std::string> own;
    std::vector<std::string>* log;
};

// The name serves both as the expected PropertyName and as the suffix of the test.
struct NotifyingCase
{
    const char* name;
    // Choose the value against the start values: KillCount starts at -1, so 0 is a change, whereas
    // RedKillCount starts at 0 and needs 1.
    std::function<void(BattleDataModel&)> change;  // to a value other than the current one
    std::function<void(BattleDataModel&)> same;    // to the value it already holds
};

class NotifyingPropertyTest : public testing::TestWithParam<NotifyingCase>
{};
}  // namespace

// The two stage counters start at -1 and the others at 0, so a stage that is set to zero kills can
// be told from one not set up.
TEST(BattleDataModelTest, StartsWithTheBattleNotSetUp)
{
    const BattleDataModel model;
    EXPECT_FLOAT_EQ(model.GetPlayerHp(), 100.0f);
    EXPECT_EQ(model.GetTotalCount(), -1);
    EXPECT_EQ(model.GetKillCount(), -1);
    EXPECT_EQ(model.GetRedKillCount(), 0);
    EXPECT_EQ(model.GetBlueKillCount(), 0);
    EXPECT_EQ(model.GetPlayerKIllCount(), 0);
    EXPECT_EQ(model.GetStarCount(), 0);
    EXPECT_EQ(model.GetPlayerPropValue(), game::PlayerPropValue{});
    EXPECT_EQ(model.GetChickenAddGunPropValue(), game::GunPropValue{});
}

TEST_P(NotifyingPropertyTest, NotifiesEachChangeOnceWithItsNameAndNeverForTheSameValue)
{
    BattleDataModel model;
    Recorder recorder("");
    model.AddPropertyChanged(recorder.Handler());
    GetParam().change(model);
    EXPECT_THAT(recorder.Log(), ElementsAre(GetParam().name));
    EXPECT_EQ(recorder.lastSender, &model);
    // The second call repeats the stored value, so the log must still hold the single entry from
    // before.
    GetParam().same(model);
    EXPECT_THAT(recorder.Log(), ElementsAre(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(
    BattleDataModel, NotifyingPropertyTest,
    testing::Values(NotifyingCase{"PlayerHp", [](BattleDataModel& m) { m.SetPlayerHp(-12.5f); },
                                  [](BattleDataModel& m) { m.SetPlayerHp(-12.5f); }},
                    NotifyingCase{"TotalCount", [](BattleDataModel& m) { m.SetTotalCount(99); },
                                  [](BattleDataModel& m) { m.SetTotalCount(99); }},
                    NotifyingCase{"KillCount", [](BattleDataModel& m) { m.SetKillCount(0); },
                                  [](BattleDataModel& m) { m.SetKillCount(0); }},
                    NotifyingCase{"RedKillCount", [](BattleDataModel& m) { m.SetRedKillCount(1); },
                                  [](BattleDataModel& m) { m.SetRedKillCount(1); }},
                    NotifyingCase{"BlueKillCount", [](BattleDataModel& m) { m.SetBlueKillCount(3); },
                                  [](BattleDataModel& m) { m.SetBlueKillCount(3); }}),
    [](const testing::TestParamInfo<NotifyingCase>& info) { return std::string(info.param.name); });

// The values read back at the end show that the silent setters do store, and so are not silent
// merely because they ignore the call.
TEST(BattleDataModelTest, PlainCountersAndStatsNeverNotify)
{
    BattleDataModel model;
    Recorder recorder("");
    model.AddPropertyChanged(recorder.Handler());
    model.SetPlayerKIllCount(4);
    model.SetPlayerDeathCount(2);
    model.SetHeadShotCount(1);
    model.SetStarCount(3);
    model.SetPlayerPropValue({150.0f, 20.0f, 100.0f, 80.0f});
    model.SetChickenAddPlayerPropValue({10.0f, 0.0f, 0.0f, 0.0f});
    model.SetChickenAddGunPropValue({5.0f, 2, 0.0f, 0.0f, 0.0f, 0.0f});
    EXPECT_THAT(recorder.Log(), IsEmpty());
    EXPECT_EQ(model.GetPlayerKIllCount(), 4);
    EXPECT_EQ(model.GetChickenAddGunPropValue().ammunition, 2);
}

// Kills may pass the total (5 of 3) and health may fall below zero, so readers of the model must
// cope with both.
TEST(BattleDataModelTest, CountersAreNotClamped)
{
    BattleDataModel model;
    model.SetTotalCount(3);
    model.SetKillCount(5);
    model.SetPlayerHp(-40.0f);
    EXPECT_EQ(model.GetKillCount(), 5);
    EXPECT_FLOAT_EQ(model.GetPlayerHp(), -40.0f);
}

// The change to 1 reaches a and b, the change to 2 only b, and the change to 3 nobody, which gives
// three entries in all.
TEST(BattleDataModelTest, ListenersRunInSubscriptionOrderAndStopWhenRemoved)
{
    BattleDataModel model;
    model.SetKillCount(0);  // no listener yet: silently skipped
    std::vector<std::string> log;
    Recorder first("a", &log), second("b", &log);
    model.AddPropertyChanged(first.Handler());
    model.AddPropertyChanged(second.Handler());
    model.SetKillCount(1);
    model.RemovePropertyChanged(first.Handler());
    model.SetKillCount(2);
    model.RemovePropertyChanged(second.Handler());
    model.RemovePropertyChanged(second.Handler());  // not subscribed any more: nothing happens
    model.SetKillCount(3);
    EXPECT_THAT(log, ElementsAre("a:KillCount", "b:KillCount", "b:KillCount"));
}

TEST(BattleDataModelTest, StoresTheValueBeforeNotifying)
{
    BattleDataModel model;
    int seen = 0;
    model.AddPropertyChanged(PropertyChangedEventHandler::Of(
        this, 0, [&seen](BattleDataModel* sender, const PropertyChangedEventArgs&) { seen = sender->GetKillCount(); }));
    model.SetKillCount(7);
    EXPECT_EQ(seen, 7);
}

TEST(BattleDataModelTest, AListenerMayUnsubscribeWhileBeingNotified)
{
    BattleDataModel model;
    std::vector<std::string> log;
    Recorder later("later", &log);
    // Declared before it is filled because the lambda captures it by reference and removes it by
    // its finished value. It has to outlive the notifications that run the lambda.
    PropertyChangedEventHandler self;
    self = PropertyChangedEventHandler::Of(&model, 1, [&](BattleDataModel* sender, const PropertyChangedEventArgs& a) {
        log.push_back("self:" + a.PropertyName);
        sender->RemovePropertyChanged(self);
    });
    model.AddPropertyChanged(self);
    model.AddPropertyChanged(later.Handler());
    model.SetRedKillCount(1);  // both run: the list was taken when the notification started
    // By now only the second listener is left, so "self" appears once in the log and "later"
    // twice.
    model.SetRedKillCount(2);
    EXPECT_THAT(log, ElementsAre("self:RedKillCount", "later:RedKillCount", "later:RedKillCount"));
}
