#pragma once
#include "engine/ai/Variable.h"
#include "engine/core/Resources.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ai {

struct FsmActionDef
{
    std::string type;
    nlohmann::json fields;
};

struct FsmTransitionDef
{
    std::string event;
    int target = -1;  // state index
};

struct FsmStateDef
{
    std::string name;
    std::vector<FsmActionDef> actions;
    std::vector<FsmTransitionDef> transitions;
};

/// A state machine as data: states with actions and event transitions, transitions from any state, typed
/// variables and a start state. Shared by every StateMachine component that runs it; the format is described in
/// docs/engine.md.
class StateMachineAsset
{
public:
    /// None, with an error line naming `path`, when the text is not a state machine.
    static std::shared_ptr<StateMachineAsset> Parse(std::string path, std::string_view text);
    /// By resource path, cached; none, with an error line, when nothing loads there.
    static std::shared_ptr<const StateMachineAsset> Load(std::string_view path);

    const std::string& GetPath() const { return path; }
    const std::string& GetName() const { return name; }
    int GetStartState() const { return startState; }
    const std::vector<FsmStateDef>& GetStates() const { return states; }
    const std::vector<FsmTransitionDef>& GetGlobalTransitions() const { return globalTransitions; }
    const VariableSet& GetVariables() const { return variables; }
    /// -1 when no state has the name.
    int FindState(std::string_view stateName) const;

private:
    std::vector<FsmTransitionDef> ParseTransitions(const nlohmann::json& list, std::string_view owner) const;

    std::string path;
    std::string name;
    int startState = 0;
    std::vector<FsmStateDef> states;
    std::vector<FsmTransitionDef> globalTransitions;
    VariableSet variables;
};

}  // namespace engine::ai

template <>
struct engine::ResourceLoader<engine::ai::StateMachineAsset>
{
    static std::shared_ptr<engine::ai::StateMachineAsset> Load(std::string_view path);
};
