#pragma once
#include "engine/ai/TaskStatus.h"
#include "engine/ai/Variable.h"
#include "engine/core/Behaviour.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::ai {

class TreeAsset;
class TreeRunner;

/// One behaviour tree on a body; a body may carry several, told apart by group (0 main, 1 run-away). The tree
/// ticks once per frame in this component's Update, while it runs and the component is enabled.
///
/// Start and enable: the first start happens in Start (after every Awake of the body) when `startWhenEnabled`,
/// or earlier through StartBehavior. Disabling the component stops the tree: every running task ends (OnEnd) and
/// the status goes back to Inactive. Enabling it again (with `startWhenEnabled`) starts the tree afresh from the
/// root; its variables and every task's private fields keep their values and OnAwake does not run again. With
/// `pauseWhenDisabled` a disable pauses instead and the enable resumes where the tree was.
/// Stopping, pausing or restarting a tree from inside its own tick takes effect when that tick has unwound, so a
/// task may disable or destroy its own body's tree.
class BehaviorTree final : public Behaviour
{
public:
    using EventHandler = std::function<void(EventArgs args)>;

    /// Resource path of the tree asset ("BehaviorTrees/Zombie/Melee"); SetAsset gives one directly instead.
    std::string treePath;
    /// 0 for the main tree, 1 for the run-away tree; the asset's own "group" replaces it when it states one.
    int group = 0;
    bool startWhenEnabled = true;
    bool pauseWhenDisabled = false;
    /// When the root ends, run it again from the next tick.
    bool restartWhenComplete = false;
    /// On each restart (after completion, or a stop and a start), put the variables back to the asset's values.
    bool resetValuesOnRestart = false;

    BehaviorTree();
    /// The settings, the asset and the variables' current values; the copy starts its own run when enabled.
    BehaviorTree(const BehaviorTree& other);
    ~BehaviorTree() override;

    /// Replaces the asset (a running tree is stopped first); the new asset's variables are declared too.
    void SetAsset(std::shared_ptr<const TreeAsset> asset);
    /// Resolves `treePath` on first use, like every call below; none when it does not load.
    const TreeAsset* GetAsset();
    /// The group, after the asset has had its say. Not const: it may load the asset.
    int GetGroup();

    // Running.
    /// Starts the tree (loading it and running every OnAwake the first time) or resumes a paused one; nothing while
    /// it runs.
    void StartBehavior();
    /// Ends every running task; the status becomes Inactive.
    void StopBehavior();
    void PauseBehavior();
    void RestartBehavior();
    /// Running while it runs (also paused), Success or Failure once its root ended, Inactive when stopped or never
    /// started.
    TaskStatus GetStatus() const { return status; }
    bool IsRunning() const { return state != State::Idle; }
    bool IsPaused() const { return state == State::Paused; }

    // Variables, by name. Setting a name the asset does not declare declares it with the value's type; setting a
    // value of another type logs an error and keeps the old value (an int may go into a float variable).
    bool HasVariable(std::string_view name);
    SharedVariable* GetVariable(std::string_view name);
    VariableSet& GetVariables();
    void SetVariableValue(std::string_view name, const VariableValue& value);
    template <class T>
    requires(!std::is_same_v<std::decay_t<T>, VariableValue>) void SetVariableValue(std::string_view name, T&& value)
    {
        SetVariableValue(name, ToVariableValue(std::forward<T>(value)));
    }

    // Events, by name, with up to two arguments. Handlers run at once, in the order they registered.
    /// Returns an id for UnregisterEvent (never 0).
    int RegisterEvent(std::string name, EventHandler handler);
    void UnregisterEvent(int id);
    void SendEvent(std::string_view name, EventArgs args = {});
    void SendEvent(std::string_view name, const VariableValue& argument);
    void SendEvent(std::string_view name, const VariableValue& first, const VariableValue& second);

    /// A header line (tree, group, body, status) and the running nodes indented below it.
    std::string Dump() const;

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class State
    {
        Idle,
        Running,
        Paused
    };
    enum class Request
    {
        None,
        Stop,
        Pause,
        Restart
    };
    struct EventEntry
    {
        int id;
        std::string name;
        EventHandler handler;
    };

    bool EnsureAsset();
    bool EnsureBuilt();
    void Tick();
    void DoStart();
    void DoStop();
    void DoPause();
    void Ask(Request request);

    std::shared_ptr<const TreeAsset> asset;
    std::unique_ptr<TreeRunner> runner;
    VariableSet variables;
    std::vector<EventEntry> events;
    State state = State::Idle;
    TaskStatus status = TaskStatus::Inactive;
    Request pending = Request::None;
    bool loadFailed = false;     // logged once
    bool startedOnce = false;    // Start has run
    bool startedBefore = false;  // the tree has been started at least once
    bool stopping = false;
    bool startAfterStop = false;
    int dispatchDepth = 0;
    int lastTickFrame = -1;
    int nextEventId = 1;
};

}  // namespace engine::ai
