#pragma once
#include "engine/ai/GraphNodes.h"
#include "engine/core/Resources.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ai {

struct GraphTransition
{
    GraphDecision* decision = nullptr;
    const GraphState* trueState = nullptr;  // none: remain in the state
    const GraphState* falseState = nullptr;
};

/// A state of a graph: actions run in order every frame, transitions checked in order after them.
class GraphState
{
public:
    const std::string& GetName() const { return name; }
    const std::vector<GraphAction*>& GetActions() const { return actions; }
    const std::vector<GraphTransition>& GetTransitions() const { return transitions; }

    /// Act of every action, in order.
    void DoActions(GraphController& controller) const;
    /// OnEnableAction of every action in order, then OnEnableDecision of each transition's decision from the last
    /// transition to the first.
    void OnEnableActions(GraphController& controller) const;
    /// Each transition in order moves the controller to its true or false state; as soon as the controller has
    /// left this state, the new state's OnEnableActions runs and the check stops.
    void CheckTransitions(GraphController& controller) const;

private:
    friend class StateGraph;
    std::string name;
    std::vector<GraphAction*> actions;
    std::vector<GraphTransition> transitions;
};

/// A state graph as data (named decisions, actions and states). See docs/engine.md for the format.
class StateGraphAsset
{
public:
    /// None, with an error line naming `path`, when the text is not a graph.
    static std::shared_ptr<StateGraphAsset> Parse(std::string path, std::string_view text);
    /// By resource path, cached; none, with an error line, when nothing loads there.
    static std::shared_ptr<const StateGraphAsset> Load(std::string_view path);

    const std::string& GetPath() const { return path; }
    const nlohmann::json& GetJson() const { return json; }

private:
    std::string path;
    nlohmann::json json;
};

/// One controller's copy of a graph: its own decision and action objects, and the states that use them.
class StateGraph
{
public:
    /// The state name a transition writes to stay where it is (as does an absent name).
    static constexpr std::string_view RemainState = "remain";

    /// Bad entries are logged and skipped; a graph without states is none.
    static std::unique_ptr<StateGraph> Instantiate(const StateGraphAsset& asset);

    /// None when no state has the name.
    const GraphState* FindState(std::string_view name) const;
    const GraphState* GetStartState() const { return start; }
    GraphDecision* FindDecision(std::string_view name) const;
    GraphAction* FindAction(std::string_view name) const;

private:
    StateGraph() = default;
    void LinkState(const std::string& path, const nlohmann::json& entry, GraphState& state);

    std::vector<std::unique_ptr<GraphDecision>> decisions;
    std::vector<std::unique_ptr<GraphAction>> actions;
    std::vector<std::unique_ptr<GraphState>> states;
    const GraphState* start = nullptr;
};

}  // namespace engine::ai

template <>
struct engine::ResourceLoader<engine::ai::StateGraphAsset>
{
    static std::shared_ptr<engine::ai::StateGraphAsset> Load(std::string_view path);
};
