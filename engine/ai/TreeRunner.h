#pragma once
#include "engine/ai/Task.h"
#include "engine/ai/TreeAsset.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::ai {

class BehaviorTree;

/// The tasks of one tree and their execution: ticks from the root down the running path, re-checks conditionals
/// under composites with abort types, and stops running branches deepest first. The BehaviorTree component owns
/// it and decides when it ticks.
class TreeRunner
{
public:
    explicit TreeRunner(BehaviorTree& behavior);
    ~TreeRunner();
    TreeRunner(const TreeRunner&) = delete;
    TreeRunner& operator=(const TreeRunner&) = delete;

    /// Makes one task per node and applies the asset's field values, binding to `variables`.
    void Build(const TreeAsset& asset, VariableSet& variables);
    /// OnAwake of every task, in tree order.
    void Awake();

    /// One tick: Running while the root runs, else the root's result.
    TaskStatus Tick();
    /// Makes a Tick in progress unwind at once, leaving the running tasks as they are (a stop, pause or restart was
    /// asked for from inside it).
    void Interrupt() { interrupted = true; }
    bool IsTicking() const { return ticking; }

    /// Ends every running task, deepest first.
    void StopAll();
    void Pause(bool paused);
    /// OnBehaviorComplete of every task.
    void NotifyComplete();

    /// The running nodes, one per line, indented by depth.
    void DumpRunning(std::string& out, int indent) const;
    Task* GetRoot() const { return root; }
    std::size_t GetTaskCount() const { return tasks.size(); }

private:
    Task* BuildNode(const TreeNodeDef& def, const std::string& nodePath, ParentTask* parent, int index,
                    const TreeAsset& asset, VariableSet& variables);
    void FindAbortOwners();

    TaskStatus Run(Task& task);
    TaskStatus RunParent(ParentTask& parent);
    TaskStatus RunParallel(ParentTask& parent);
    TaskStatus Update(Task& task);
    void End(Task& task, TaskStatus result);
    void Stop(Task& task, bool conditionalAbort);
    void StopChildren(ParentTask& parent, bool conditionalAbort);
    void Reevaluate();
    // Whether a child of `parent` after the one at `index` runs: only those can a lower-priority abort interrupt.
    static bool LaterBranchRuns(const ParentTask& parent, int index);
    void DumpNode(const Task& task, std::string& out, int depth) const;

    template <class Fn>
    void Call(Task& task, const char* hook, Fn&& fn);

    BehaviorTree& behavior;
    std::vector<std::unique_ptr<Task>> tasks;  // in tree order: a parent before its children
    std::vector<Task*> reevaluated;            // conditionals under composites with an abort type, in tree order
    Task* root = nullptr;
    std::uint64_t tick = 0;
    std::uint64_t stamp = 0;
    bool ticking = false;
    bool interrupted = false;
};

}  // namespace engine::ai
