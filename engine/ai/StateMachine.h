#pragma once
#include "engine/ai/FsmAction.h"
#include "engine/ai/Variable.h"
#include "engine/core/Behaviour.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::ai {

class StateMachineAsset;
struct FsmStateDef;

/// A state machine on a body (a skill's states). It starts in Start when `startWhenEnabled`, or through
/// StartMachine (the trees' bridge task does that). Events are handled at once, in the order sent; an event sent
/// while a state is being entered or left waits until that is over. Per call, at most MaxTransitionsPerCall
/// transitions are made (a loop of states that finish at once goes on in the next frame, with an error line).
/// Disabling the component leaves its state (OnExit); enabling it again starts afresh at the start state, or with
/// `restartOnEnable` false resumes the state it was in.
class StateMachine final : public Behaviour
{
public:
    static constexpr std::string_view FinishedEvent = "FINISHED";
    static constexpr int MaxTransitionsPerCall = 64;

    /// Resource path of the asset; SetAsset gives one directly instead.
    std::string machinePath;
    /// The name bridge tasks look the machine up by; the asset's name when empty.
    std::string fsmName;
    bool startWhenEnabled = true;
    bool restartOnEnable = true;

    StateMachine();
    /// The settings, the asset and the variables' current values; the copy builds and runs its own states.
    StateMachine(const StateMachine& other);
    ~StateMachine() override;

    void SetAsset(std::shared_ptr<const StateMachineAsset> asset);
    const StateMachineAsset* GetAsset();
    const std::string& GetMachineName();

    void StartMachine();
    void StopMachine();
    bool IsRunning() const { return current >= 0; }
    void SendEvent(std::string_view name);
    /// "" while not running.
    std::string_view GetActiveStateName() const;

    bool HasVariable(std::string_view name);
    SharedVariable* GetVariable(std::string_view name);
    VariableSet& GetVariables();
    void SetVariableValue(std::string_view name, const VariableValue& value);
    template <class T>
    requires(!std::is_same_v<std::decay_t<T>, VariableValue>) void SetVariableValue(std::string_view name, T&& value)
    {
        SetVariableValue(name, ToVariableValue(std::forward<T>(value)));
    }

    /// "Machine '<name>' on '<body>': state '<state>'" and the state's unfinished actions.
    std::string Dump() const;

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class FsmAction;
    struct RuntimeState
    {
        const FsmStateDef* def = nullptr;
        std::vector<std::unique_ptr<FsmAction>> actions;
    };
    struct PendingEvent
    {
        std::string name;
        std::uint64_t visit;  // FINISHED applies only to the visit that finished; 0 for any
    };

    bool EnsureAsset();
    bool EnsureBuilt();
    void Build();
    void Enter(int state);
    void Exit();
    void ProcessEvents();
    int FindTransition(std::string_view event) const;
    void OnActionFinished(FsmAction& action);
    bool AllFinished() const;
    template <class Fn>
    void Call(FsmAction& action, const char* hook, Fn&& fn);

    std::shared_ptr<const StateMachineAsset> asset;
    std::vector<RuntimeState> states;
    VariableSet variables;
    std::deque<PendingEvent> queue;
    int current = -1;
    std::uint64_t visit = 0;
    bool built = false;
    bool loadFailed = false;
    bool startedOnce = false;
    bool processing = false;
    bool changing = false;  // inside Enter or Exit
};

}  // namespace engine::ai
