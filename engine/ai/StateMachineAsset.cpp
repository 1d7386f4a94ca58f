/*
 * Turns the JSON text of a state machine into an asset in which states are linked by index instead
 * of by name. Parse runs in two passes, first the state names and then actions and transitions,
 * because ParseTransitions resolves a target through FindState and needs the full list of names.
 * Faults in single entries are logged and parsing goes on; a text without a filled "states" array
 * gives no asset. The resource loader at the end feeds Parse from a text asset, and Load adds the
 * error line.
 */
#include "engine/ai/StateMachineAsset.h"

#include "engine/ai/AssetParsing.h"
#include "engine/core/Log.h"

namespace engine::ai {

std::shared_ptr<StateMachineAsset> StateMachineAsset::Parse(std::string path, std::string_view text)
{
    const auto json = ParseAssetJson(path, text);
    if (!json) return nullptr;
    const nlohmann::json& stateList = json->value("states", nlohmann::json());
    // A non-empty list is required because startState defaults to 0 and the fallback below reads
    // states[0].
    if (!stateList.is_array() || stateList.empty()) {
        Log::Error("State machine '" + path + "' has no \"states\"; it is not used.");
        return nullptr;
    }
    auto asset = std::make_shared<StateMachineAsset>();
    asset->path = std::move(path);
    asset->name = StringMember(*json, "name");
    if (asset->name.empty()) asset->name = asset->path;
    ParseVariables(asset->path, json->value("variables", nlohmann::json()), asset->variables);

    // Names first, so that transitions may point forward.
    for (const nlohmann::json& state : stateList) {
        FsmStateDef def;
        def.name = StringMember(state, "name");
        if (def.name.empty() || asset->FindState(def.name) >= 0)
            Log::Error("State machine '" + asset->path + "': a state needs a unique \"name\" ('" + def.name + "').");
        // The state is kept even after the error, since the second pass pairs stateList[i] with
        // states[i]. Of two states with the same name, FindState gives the first, so transitions
        // by that name lead there.
        asset->states.push_back(std::move(def));
    }
    for (std::size_t i = 0; i < stateList.size(); ++i) {
        const nlohmann::json& state = stateList[i];
        // This reference stays valid through the loop body because the list of states no longer
        // grows.
        FsmStateDef& def = asset->states[i];
        const nlohmann::json& actions = state.value("actions", nlohmann::json::array());
        for (const nlohmann::json& action : actions.is_array() ? actions : nlohmann::json::array())
            def.actions.push_back({StringMember(action, "type"), action.value("fields", nlohmann::json())});
        def.transitions = asset->ParseTransitions(state.value("transitions", nlohmann::json()), def.name);
    }
    asset->globalTransitions = asset->ParseTransitions(json->value("globalTransitions", nlohmann::json()), "");

    const std::string start = StringMember(*json, "startState");
    // Without a "startState" the index stays 0, so the first state listed is the start state.
    if (!start.empty()) {
        asset->startState = asset->FindState(start);
        if (asset->startState < 0) {
            Log::Error("State machine '" + asset->path + "': start state '" + start + "' does not exist; '" +
                       asset->states[0].name + "' is used.");
            asset->startState = 0;
        }
    }
    return asset;
}

// Turns target names into state indices: with the states Idle and Attack, an entry with event
// "HIT" and to "Attack" becomes {"HIT", 1}. The order of the list is kept. `owner` serves the
// error text; empty means the global list.
std::vector<FsmTransitionDef> StateMachineAsset::ParseTransitions(const nlohmann::json& list,
                                                                  std::string_view owner) const
{
    std::vector<FsmTransitionDef> out;
    if (!list.is_array()) return out;
    const std::string where = owner.empty() ? "a global transition" : "state '" + std::string(owner) + "'";
    for (const nlohmann::json& entry : list) {
        FsmTransitionDef transition{StringMember(entry, "event"), FindState(StringMember(entry, "to"))};
        if (transition.event.empty() || transition.target < 0) {
            Log::Error("State machine '" + path + "': " + where + " has a transition without an \"event\" or to an " +
                       "unknown state ('" + StringMember(entry, "to") + "'); dropped.");
            continue;
        }
        out.push_back(std::move(transition));
    }
    return out;
}

std::shared_ptr<const StateMachineAsset> StateMachineAsset::Load(std::string_view path)
{
    auto loaded = Resources::Load<StateMachineAsset>(path);
    if (!loaded) Log::Error("State machine '" + std::string(path) + "' was not found or did not load.");
    return loaded;
}

// Compares names exactly and returns the first match, as the index that transitions store.
int StateMachineAsset::FindState(std::string_view stateName) const
{
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return int(i);
    return -1;
}

}  // namespace engine::ai

// `path` is handed on as the asset's path, which also becomes its name when the JSON gives none.
std::shared_ptr<engine::ai::StateMachineAsset>
engine::ResourceLoader<engine::ai::StateMachineAsset>::Load(std::string_view path)
{
    const auto text = Resources::Load<TextAsset>(path);
    return text ? ai::StateMachineAsset::Parse(std::string(path), text->GetText()) : nullptr;
}
