/*
 * Checks the state graph: order of actions and decisions, changes of state, separate instances and
 * faulty assets. Make parses JSON into an asset and instantiates a graph from it; a test then
 * gives the graph's start state to a controller and steps it with Frame. The test decisions and
 * actions write to the controller's journal, so the expected lists show the order of calls.
 */
#include "engine/ai/StateGraph.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace engine::ai;
using Lines = std::vector<std::string>;

// Stands in for the game's controller: flags for the decisions to read, a journal of what ran.
class TestController : public GraphController
{
public:
    std::map<std::string, bool> flags;
    Lines journal;
};

// The cast is unchecked, so the graphs in these tests may be run only with a TestController.
TestController& As(GraphController& controller) { return static_cast<TestController&>(controller); }

class FlagDecision : public GraphDecision
{
public:
    std::string flag;
    void DeclareFields(FieldList& fields) override { fields.Add("flag", flag); }
    bool Decide(GraphController& controller) override
    {
        // Written before answering, so the journal shows which transitions were asked and not just
        // which one was taken.
        As(controller).journal.push_back(GetName() + ":decide");
        // A flag that was never set reads as false, because the map inserts a default entry.
        return As(controller).flags[flag];
    }
    void OnEnableDecision(GraphController& controller) override
    {
        As(controller).journal.push_back(GetName() + ":enable");
    }
};

// True from its `after`-th question on since its state was entered; counts in its own field.
class CountingDecision : public GraphDecision
{
public:
    int after = 2;
    void DeclareFields(FieldList& fields) override { fields.Add("after", after); }
    // With `after` = 2 the first question gives 1 >= 2, false, and the second 2 >= 2, true.
    bool Decide(GraphController&) override { return ++asked >= after; }
    void OnEnableDecision(GraphController&) override { asked = 0; }

private:
    // Kept in the decision and not in the controller, so two controllers count apart only if their
    // graphs have separate decision objects.
    int asked = 0;
};

class NotDecision : public GraphDecision
{
public:
    // The asset gives a decision's name here and the graph turns it into a pointer; this class
    // doesn't own the object.
    GraphDecision* other = nullptr;
    void DeclareFields(FieldList& fields) override { fields.Add("other", other); }
    // Without another decision the answer is false, not the opposite of a missing answer.
    bool Decide(GraphController& controller) override { return other && !other->Decide(controller); }
};

class JournalAction : public GraphAction
{
public:
    void Act(GraphController& controller) override { As(controller).journal.push_back(GetName() + ":act"); }
    void OnEnableAction(GraphController& controller) override
    {
        As(controller).journal.push_back(GetName() + ":enable");
    }
};

class StateGraphTest : public ::testing::Test
{
protected:
    // The classes must be registered before a graph is made, since the assets refer to them by
    // these type names.
    StateGraphTest()
    {
        GraphRegistry::RegisterDecision<FlagDecision>("Flag");
        GraphRegistry::RegisterDecision<CountingDecision>("Counting");
        GraphRegistry::RegisterDecision<NotDecision>("Not");
        GraphRegistry::RegisterAction<JournalAction>("Journal");
    }

    std::unique_ptr<StateGraph> Make(std::string_view json)
    {
        // A rejected asset gives a null graph, which the caller has to check for.
        const auto asset = StateGraphAsset::Parse("Test/Graph", json);
        return asset ? StateGraph::Instantiate(*asset) : nullptr;
    }

    // One frame of the controller: the state's actions, then its transitions.
    void Frame(TestController& controller)
    {
        // The controller needs a current state before this. The state is fetched again for the
        // transitions instead of being kept from the first call.
        controller.GetCurrentState()->DoActions(controller);
        controller.GetCurrentState()->CheckTransitions(controller);
    }

    testing_support::LogCapture log;
};

// A transition keeps the state when the chosen side is "remain" or is left out, as in the "Hear"
// transition. "Lost" holds when "Look" does not.
constexpr const char* PatrolGraph = R"({"startState": "Patrol",
    "decisions": [{"name": "Look", "type": "Flag", "fields": {"flag": "seen"}},
                  {"name": "Hear", "type": "Flag", "fields": {"flag": "heard"}},
                  {"name": "Lost", "type": "Not", "fields": {"other": "Look"}}],
    "actions": [{"name": "Walk", "type": "Journal"}, {"name": "Shoot", "type": "Journal"},
                {"name": "Turn", "type": "Journal"}],
    "states": [
      {"name": "Patrol", "actions": ["Walk"], "transitions": [
        {"decision": "Look", "true": "Attack", "false": "remain"},
        {"decision": "Hear", "true": "Alert"}]},
      {"name": "Attack", "actions": ["Shoot", "Turn"], "transitions": [{"decision": "Lost", "true": "Patrol"}]},
      {"name": "Alert", "actions": []}]})";

TEST_F(StateGraphTest, RemainKeepsTheStateWithoutEnablingItAgain)
{
    auto graph = Make(PatrolGraph);
    ASSERT_NE(graph, nullptr);
    TestController controller;
    // Setting the state directly enables nothing: the journal below starts with "Walk:act".
    controller.SetCurrentState(graph->GetStartState());
    Frame(controller);
    Frame(controller);
    EXPECT_EQ(controller.GetCurrentState()->GetName(), "Patrol");
    // Both flags are false, so both transitions are asked in asset order in each of the two
    // frames.
    EXPECT_EQ(controller.journal,
              (Lines{"Walk:act", "Look:decide", "Hear:decide", "Walk:act", "Look:decide", "Hear:decide"}));
}

TEST_F(StateGraphTest, FirstChangeStopsTheCheckAndEnablesTheNewState)
{
    auto graph = Make(PatrolGraph);
    TestController controller;
    controller.SetCurrentState(graph->GetStartState());
    controller.flags["seen"] = true;
    // Both decisions would now agree; "Look" stands first and wins, and "Hear" is never asked.
    controller.flags["heard"] = true;
    Frame(controller);
    EXPECT_EQ(controller.GetCurrentState()->GetName(), "Attack");
    // Actions forward, then the decisions of the transitions from the last to the first.
    EXPECT_EQ(controller.journal, (Lines{"Walk:act", "Look:decide", "Shoot:enable", "Turn:enable"}));
}

TEST_F(StateGraphTest, OnEnableRunsActionsForwardAndDecisionsBackward)
{
    auto graph = Make(PatrolGraph);
    TestController controller;
    // Despite its name the call also enables the decisions of the state's transitions, and it
    // needs no current state in the controller.
    graph->FindState("Patrol")->OnEnableActions(controller);
    EXPECT_EQ(controller.journal, (Lines{"Walk:enable", "Hear:enable", "Look:enable"}));
}

TEST_F(StateGraphTest, DecisionFieldMayNameAnotherDecision)
{
    auto graph = Make(PatrolGraph);
    TestController controller;
    controller.SetCurrentState(graph->FindState("Attack"));
    // "seen" is unset, so "Look" says false, "Lost" turns that into true and one frame is enough
    // to go back.
    Frame(controller);
    EXPECT_EQ(controller.GetCurrentState()->GetName(), "Patrol");
}

TEST_F(StateGraphTest, EachControllerHasItsOwnDecisionState)
{
    // No start state is named, so the first one in the list, "Wait", is used.
    constexpr const char* json = R"({"decisions": [{"name": "Waited", "type": "Counting", "fields": {"after": 2}}],
        "states": [{"name": "Wait", "transitions": [{"decision": "Waited", "true": "Go"}]}, {"name": "Go"}]})";
    const auto asset = StateGraphAsset::Parse("Test/Wait", json);
    auto first = StateGraph::Instantiate(*asset);
    auto second = StateGraph::Instantiate(*asset);
    TestController a, b;
    a.SetCurrentState(first->GetStartState());
    b.SetCurrentState(second->GetStartState());
    // A shared counter would answer 1 to the first controller and 2 to the second, and the second
    // would move on in this very first round.
    Frame(a);
    Frame(b);
    EXPECT_EQ(a.GetCurrentState()->GetName(), "Wait");
    EXPECT_EQ(b.GetCurrentState()->GetName(), "Wait");
    // Only the first controller is asked a second time, so only it reaches 2 and moves.
    Frame(a);
    EXPECT_EQ(a.GetCurrentState()->GetName(), "Go");
    EXPECT_EQ(b.GetCurrentState()->GetName(), "Wait");
}

TEST_F(StateGraphTest, BadReferencesAreReportedAndTreatedSafely)
{
    auto graph = Make(R"({"decisions": [{"name": "X", "type": "NoSuchDecision"}],
        "states": [{"name": "A", "actions": ["Missing"], "transitions": [
          {"decision": "X", "true": "Nowhere"}, {"decision": "Y", "false": "B"}]}, {"name": "B"}]})");
    ASSERT_NE(graph, nullptr);
    EXPECT_TRUE(log.HasError("decision 'X' of type 'NoSuchDecision' has no name or no registered class"));
    EXPECT_TRUE(log.HasError("names action \"Missing\", which the graph does not have"));
    EXPECT_TRUE(log.HasError("transition on unknown decision 'Y'; it counts as false"));
    TestController controller;
    controller.SetCurrentState(graph->GetStartState());
    // "X" has no class and counts as false, so its transition to "Nowhere" isn't taken. "Y" is
    // unknown and false as well, and its "false" side leads to "B".
    Frame(controller);
    EXPECT_EQ(controller.GetCurrentState()->GetName(), "B");
    // With no states there is nothing to start in, so parsing fails as a whole.
    EXPECT_EQ(StateGraphAsset::Parse("Test/None", R"({"states": []})"), nullptr);
}

}  // namespace
