/*
 * Builds a runnable graph of states from JSON and moves a controller through it. Parse checks that
 * "states" is a non-empty array; Instantiate then makes the decision and action objects, applies
 * their fields, creates the states and links them by name. The graph owns these objects while
 * states and transitions hold plain pointers to them, so the graph must outlive their use, and an
 * action named by two states is one shared object. The states keep no record of which one is
 * current; that lives in the controller passed to each call.
 */
#include "engine/ai/StateGraph.h"

#include "engine/ai/AssetParsing.h"
#include "engine/ai/FieldApply.h"
#include "engine/core/Log.h"

namespace engine::ai {

TypeRegistry<GraphDecision>& GraphRegistry::Decisions()
{
    // A local static is constructed on first use, so classes can register during static
    // initialisation in whatever order the source files run.
    static TypeRegistry<GraphDecision> types;
    return types;
}

TypeRegistry<GraphAction>& GraphRegistry::Actions()
{
    static TypeRegistry<GraphAction> types;
    return types;
}

void GraphState::DoActions(GraphController& controller) const
{
    for (GraphAction* action : actions)
        action->Act(controller);
}

void GraphState::OnEnableActions(GraphController& controller) const
{
    for (GraphAction* action : actions)
        action->OnEnableAction(controller);
    for (auto transition = transitions.rbegin(); transition != transitions.rend(); ++transition)
        if (transition->decision) transition->decision->OnEnableDecision(controller);
}

void GraphState::CheckTransitions(GraphController& controller) const
{
    for (const GraphTransition& transition : transitions) {
        // A transition without a decision counts as false, so its falseState is still taken if it
        // has one.
        const bool yes = transition.decision && transition.decision->Decide(controller);
        controller.TransitionToState(yes ? transition.trueState : transition.falseState, transition.decision);
        // Leaving is judged by comparing state pointers. A transition back to this same state
        // therefore does not end the loop, and the later transitions are still checked.
        if (controller.GetCurrentState() != this) {
            if (const GraphState* next = controller.GetCurrentState()) next->OnEnableActions(controller);
            return;
        }
    }
}

std::shared_ptr<StateGraphAsset> StateGraphAsset::Parse(std::string path, std::string_view text)
{
    auto json = ParseAssetJson(path, text);
    if (!json) return nullptr;
    // Instantiate relies on this check: it falls back to the first state, which must exist.
    if (!json->contains("states") || !(*json)["states"].is_array() || (*json)["states"].empty()) {
        Log::Error("State graph '" + path + "' has no \"states\"; it is not used.");
        return nullptr;
    }
    auto asset = std::make_shared<StateGraphAsset>();
    // The path is moved only now, because the parsing and the error line above still read it.
    asset->path = std::move(path);
    asset->json = std::move(*json);
    return asset;
}

std::shared_ptr<const StateGraphAsset> StateGraphAsset::Load(std::string_view path)
{
    auto loaded = Resources::Load<StateGraphAsset>(path);
    // When Parse rejected the text, this line comes in addition to the one giving the reason.
    if (!loaded) Log::Error("State graph '" + std::string(path) + "' was not found or did not load.");
    return loaded;
}

namespace {

// The member itself (not a copy, so pointers into it stay valid), or null.
const nlohmann::json& Member(const nlohmann::json& object, const char* key)
{
    // Being static, the null value can be returned by reference for a missing key; callers then
    // see something that is not an array and treat it as an empty list.
    static const nlohmann::json none;
    const auto found = object.find(key);
    return found != object.end() ? *found : none;
}

// A new node together with what is needed to finish it later. The fields pointer leads into the
// asset's JSON, so it is valid only while the asset lives, and is null when the entry has no
// fields.
template <class Base>
struct Made
{
    std::unique_ptr<Base> node;
    std::string name;
    const nlohmann::json* fields;
};

template <class Base, class Create>
std::vector<Made<Base>> MakeNamed(const std::string& path, const nlohmann::json& list, const char* kind, Create create)
{
    std::vector<Made<Base>> out;
    if (!list.is_array()) return out;
    for (const nlohmann::json& entry : list) {
        const std::string name = StringMember(entry, "name");
        const std::string type = StringMember(entry, "type");
        std::unique_ptr<Base> made = create(type);
        // Skipped entries leave no gap in the result, so a position in it need not match the
        // position in the JSON list.
        if (name.empty() || !made) {
            Log::Error("State graph '" + path + "': " + kind + " '" + name + "' of type '" + type +
                       "' has no name or no registered class; skipped.");
            continue;
        }
        out.push_back({std::move(made), name, entry.contains("fields") ? &entry["fields"] : nullptr});
    }
    return out;
}

}  // namespace

std::unique_ptr<StateGraph> StateGraph::Instantiate(const StateGraphAsset& asset)
{
    const std::string& path = asset.GetPath();
    const nlohmann::json& json = asset.GetJson();
    // The constructor is private, which rules out std::make_unique.
    auto graph = std::unique_ptr<StateGraph>(new StateGraph());

    // Every decision and action exists before any field is applied, so fields may name any of them.
    auto madeDecisions =
        MakeNamed<GraphDecision>(path, Member(json, "decisions"), "decision",
                                 [](const std::string& type) { return GraphRegistry::CreateDecision(type); });
    auto madeActions = MakeNamed<GraphAction>(path, Member(json, "actions"), "action", [](const std::string& type) {
        return GraphRegistry::CreateAction(type);
    });
    // Only the node is moved out. The made entries stay, in the same order, because their fields
    // are applied by index further down.
    for (auto& made : madeDecisions) {
        made.node->name = made.name;
        graph->decisions.push_back(std::move(made.node));
    }
    for (auto& made : madeActions) {
        made.node->name = made.name;
        graph->actions.push_back(std::move(made.node));
    }
    // There is no variable set here, so the second member is null. Names of decisions are resolved
    // through the lambda, which searches the finished list.
    FieldContext context{"", nullptr, [&](std::string_view name) { return graph->FindDecision(name); }};
    auto apply = [&](auto& node, const nlohmann::json* fields, const char* kind) {
        if (!fields) return;
        FieldList list;
        node.DeclareFields(list);
        // The context is shared by all nodes, so its error prefix has to be renewed before each
        // ApplyFields.
        context.where = "State graph '" + path + "': " + kind + " '" + node.GetName() + "'";
        ApplyFields(list, *fields, context);
    };
    for (std::size_t i = 0; i < graph->decisions.size(); ++i)
        apply(*graph->decisions[i], madeDecisions[i].fields, "decision");
    for (std::size_t i = 0; i < graph->actions.size(); ++i)
        apply(*graph->actions[i], madeActions[i].fields, "action");

    const nlohmann::json& stateList = json["states"];
    // States are created in one pass and linked in the next, so a transition may name a state that
    // comes later in the list. No entry is skipped, which keeps graph->states[i] matched to
    // stateList[i].
    for (const nlohmann::json& entry : stateList) {
        auto state = std::make_unique<GraphState>();
        state->name = StringMember(entry, "name");
        graph->states.push_back(std::move(state));
    }
    for (std::size_t i = 0; i < stateList.size(); ++i)
        graph->LinkState(path, stateList[i], *graph->states[i]);

    const std::string startName = StringMember(json, "startState");
    // A missing startState silently means the first state; only a name that is not found is
    // logged.
    graph->start = startName.empty() ? graph->states.front().get() : graph->FindState(startName);
    if (!graph->start) {
        Log::Error("State graph '" + path + "': start state '" + startName + "' does not exist; the first is used.");
        graph->start = graph->states.front().get();
    }
    return graph;
}

void StateGraph::LinkState(const std::string& path, const nlohmann::json& entry, GraphState& state)
{
    const std::string where = "State graph '" + path + "': state '" + state.name + "'";
    // value() returns a copy, kept alive by the reference. Anything other than an array is treated
    // as an empty list below.
    const nlohmann::json& actionNames = entry.value("actions", nlohmann::json::array());
    for (const nlohmann::json& name : actionNames.is_array() ? actionNames : nlohmann::json::array()) {
        GraphAction* action = name.is_string() ? FindAction(name.get<std::string>()) : nullptr;
        if (action)
            state.actions.push_back(action);
        else
            Log::Error(where + " names action " + name.dump() + ", which the graph does not have; skipped.");
    }
    // Turns a state name into a pointer, with null for staying put. An absent name and "remain"
    // give null quietly, an unknown name gives null with an error line.
    auto target = [&](const nlohmann::json& transition, const char* key) -> const GraphState* {
        const std::string name = StringMember(transition, key);
        if (name.empty() || name == RemainState) return nullptr;
        const GraphState* found = FindState(name);
        if (!found) Log::Error(where + ": transition to unknown state '" + name + "'; it remains instead.");
        return found;
    };
    const nlohmann::json& transitions = entry.value("transitions", nlohmann::json::array());
    for (const nlohmann::json& transition : transitions.is_array() ? transitions : nlohmann::json::array()) {
        GraphTransition link{FindDecision(StringMember(transition, "decision")), target(transition, "true"),
                             target(transition, "false")};
        if (!link.decision)
            Log::Error(where + ": transition on unknown decision '" + StringMember(transition, "decision") +
                       "'; it counts as false.");
        // The link is kept even without a decision. For example, an unknown decision with "false"
        // set to "Idle" sends the controller to Idle whenever this transition is checked.
        state.transitions.push_back(link);
    }
}

// Names are not checked for duplicates; the first state in asset order wins, and the later ones
// cannot be reached by name.
const GraphState* StateGraph::FindState(std::string_view name) const
{
    for (const auto& state : states)
        if (state->name == name) return state.get();
    return nullptr;
}

GraphDecision* StateGraph::FindDecision(std::string_view name) const
{
    for (const auto& decision : decisions)
        if (decision->GetName() == name) return decision.get();
    return nullptr;
}

GraphAction* StateGraph::FindAction(std::string_view name) const
{
    for (const auto& action : actions)
        if (action->GetName() == name) return action.get();
    return nullptr;
}

}  // namespace engine::ai

// Reads the file as a text asset and parses it. A missing text gives null without a message here;
// StateGraphAsset::Load logs it.
std::shared_ptr<engine::ai::StateGraphAsset>
engine::ResourceLoader<engine::ai::StateGraphAsset>::Load(std::string_view path)
{
    const auto text = Resources::Load<TextAsset>(path);
    return text ? ai::StateGraphAsset::Parse(std::string(path), text->GetText()) : nullptr;
}
