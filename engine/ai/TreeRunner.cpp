/*
 * Builds the tasks of a tree from its asset and runs them tick by tick. Build makes and links the
 * tasks, fills their fields and collects the conditionals that may interrupt running nodes. A tick
 * first re-checks those conditionals and then descends from the root through Run, which starts,
 * updates and ends nodes. Starts and ends are numbered by one shared counter, `stamp`, so
 * comparing two stamps tells whether a result belongs to a parent's current run. Once
 * `interrupted` is set, a tick unwinds with Running and leaves the remaining nodes as they are.
 */
#include "engine/ai/TreeRunner.h"

#include "engine/ai/BehaviorTree.h"
#include "engine/ai/FieldApply.h"
#include "engine/ai/TaskRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <exception>

namespace engine::ai {

namespace {

// Stands in for a node whose type is not registered, so the rest of the tree still runs.
class MissingTask final : public Action
{
protected:
    TaskStatus OnUpdate() override { return TaskStatus::Failure; }
};

bool HasSelf(AbortType type) { return type == AbortType::Self || type == AbortType::Both; }
bool HasLowerPriority(AbortType type) { return type == AbortType::LowerPriority || type == AbortType::Both; }

}  // namespace

TreeRunner::TreeRunner(BehaviorTree& behavior) : behavior(behavior) {}

TreeRunner::~TreeRunner() = default;

void TreeRunner::Build(const TreeAsset& asset, VariableSet& variables)
{
    const TreeNodeDef& rootDef = asset.GetRoot();
    root = BuildNode(rootDef, rootDef.name.empty() ? rootDef.type : rootDef.name, nullptr, 0, asset, variables);
    FindAbortOwners();
}

// Makes one task with its subtree. A fault is logged with the node's path and replaced by
// something that can run, so building does not stop at it.
Task* TreeRunner::BuildNode(const TreeNodeDef& def, const std::string& nodePath, ParentTask* parent, int index,
                            const TreeAsset& asset, VariableSet& variables)
{
    const std::string where = "Tree '" + asset.GetPath() + "': node '" + nodePath + "' (" + def.type + ")";
    std::string typeName = def.type;
    std::unique_ptr<Task> made = TaskRegistry::Create(def.type);
    if (!made) {
        Log::Error(where + ": no task class has this type; the node fails.");
        made = std::make_unique<MissingTask>();
        typeName = "Missing(" + def.type + ")";
    }
    auto* parentTask = dynamic_cast<ParentTask*>(made.get());
    if (parentTask && parentTask->MaxChildren() == 1 && def.children.empty()) {
        Log::Error(where + ": a decorator needs one child; the node fails.");
        // Without a child, RunParent could index into an empty list. The assignment destroys the
        // decorator, so `parentTask` would dangle if it were not cleared.
        made = std::make_unique<MissingTask>();
        parentTask = nullptr;
    }
    if (!parentTask && !def.children.empty()) Log::Error(where + ": a leaf has no children; they are ignored.");
    if (def.abort) {
        auto* composite = dynamic_cast<Composite*>(made.get());
        if (!composite)
            Log::Error(where + ": only composites take an abort type; ignored.");
        else if (composite->IsParallel() && *def.abort != AbortType::None)
            Log::Error(where + ": parallel composites take no abort type; ignored.");
        else
            composite->abortType = *def.abort;
    }

    Task* task = made.get();
    task->behavior = &behavior;
    task->parent = parent;
    task->indexInParent = index;
    task->typeName = std::move(typeName);
    task->friendlyName = def.name;
    // Remembered here so that Run, Stop and DumpNode can use a static_cast instead of a
    // dynamic_cast on each visit.
    task->isParent = parentTask != nullptr;
    FieldList fields;
    task->DeclareFields(fields);
    ApplyFields(fields, def.fields, FieldContext{where, &variables, {}});
    // Stored before its children are built, so `tasks` lists a parent before its children and
    // earlier branches before later ones. FindAbortOwners passes this order on to `reevaluated`,
    // where it serves as priority.
    tasks.push_back(std::move(made));

    if (parentTask) {
        const int limit = parentTask->MaxChildren();
        for (int i = 0; i < int(def.children.size()); ++i) {
            // A negative limit means any number of children.
            if (limit >= 0 && i >= limit) {
                Log::Error(where + ": takes " + std::to_string(limit) + " child; the others are ignored.");
                break;
            }
            const TreeNodeDef& childDef = def.children[i];
            const std::string childPath = nodePath + "/" + (childDef.name.empty() ? childDef.type : childDef.name);
            parentTask->children.push_back(BuildNode(childDef, childPath, parentTask, i, asset, variables));
        }
    }
    return task;
}

void TreeRunner::FindAbortOwners()
{
    for (const auto& owned : tasks) {
        Task* task = owned.get();
        if (!dynamic_cast<Conditional*>(task)) continue;
        // Decorators between a conditional and its composite belong to the conditional's branch.
        Task* branch = task;
        ParentTask* parent = task->parent;
        // For a Selector over an Inverter over a CanSeeObject, the walk stops at the Selector with
        // the Inverter as the branch, so the Inverter's index is stored.
        while (parent && parent->MaxChildren() == 1) {
            branch = parent;
            parent = parent->parent;
        }
        auto* composite = dynamic_cast<Composite*>(parent);
        // The search ends at the nearest composite: when that one has no abort type, a composite
        // further up does not take over.
        if (!composite || composite->abortType == AbortType::None) continue;
        task->abortOwner = composite;
        task->abortBranch = branch->indexInParent;
        reevaluated.push_back(task);
    }
}

void TreeRunner::Awake()
{
    for (const auto& task : tasks)
        Call(*task, "OnAwake", [&] { task->OnAwake(); });
}

TaskStatus TreeRunner::Tick()
{
    ++tick;
    ticking = true;
    interrupted = false;
    // Comes before Run, so that after an abort the tree continues from the new position in this
    // same tick.
    Reevaluate();
    TaskStatus result = TaskStatus::Running;
    if (!interrupted && root) result = Run(*root);
    ticking = false;
    // The result of an interrupted run no longer counts, so the caller hears Running.
    if (interrupted) {
        interrupted = false;
        return TaskStatus::Running;
    }
    return result;
}

TaskStatus TreeRunner::Run(Task& task)
{
    if (!task.active) {
        // A node that ended in this tick runs again in the next one: a repeating decorator over a node that ends
        // at once must not spin within one frame.
        if (task.endStamp != 0 && task.endTick == tick) return TaskStatus::Running;
        // Set before OnStart, because Stop skips inactive nodes: a stop from within the hook would
        // otherwise miss this one and its OnEnd.
        task.active = true;
        task.status = TaskStatus::Running;
        task.startStamp = ++stamp;
        Call(task, "OnStart", [&] { task.OnStart(); });
        if (interrupted) return TaskStatus::Running;
    }
    const TaskStatus result = task.isParent ? RunParent(static_cast<ParentTask&>(task)) : Update(task);
    if (interrupted) return TaskStatus::Running;
    if (result != TaskStatus::Running) End(task, result);
    return result;
}

TaskStatus TreeRunner::RunParent(ParentTask& parent)
{
    if (parent.IsParallel()) return RunParallel(parent);
    // Children that finish at once are run through in a single tick: three such children of a
    // Sequence need one tick, not three. A child asked to start again in the tick it ended reports
    // Running, which leaves the loop.
    while (parent.CanExecute()) {
        const int index = parent.CurrentChildIndex();
        const TaskStatus childResult = Run(*parent.children[index]);
        if (interrupted || childResult == TaskStatus::Running) return TaskStatus::Running;
        parent.OnChildExecuted(index, childResult);
    }
    return parent.OverrideStatus();
}

TaskStatus TreeRunner::RunParallel(ParentTask& parent)
{
    for (int i = 0; i < int(parent.children.size()); ++i) {
        Task& child = *parent.children[i];
        // With a parent started at stamp 10, a child that ended at 7 belongs to an earlier run and
        // starts again; once it ends at 12 it is skipped.
        if (!child.active && child.endStamp > parent.startStamp) continue;  // already done in this run
        const TaskStatus childResult = Run(child);
        if (interrupted) return TaskStatus::Running;
        // Called for Running too, so a parallel parent must accept that as a child's status.
        parent.OnChildExecuted(i, childResult);
        if (parent.OverrideStatus() != TaskStatus::Running) break;
    }
    const TaskStatus result = parent.OverrideStatus();
    // Children still running when the result is settled are stopped without OnConditionalAbort, as
    // this is a normal end.
    if (result != TaskStatus::Running) StopChildren(parent, false);
    return result;
}

TaskStatus TreeRunner::Update(Task& task)
{
    TaskStatus result = TaskStatus::Failure;
    Call(task, "OnUpdate", [&] { result = task.OnUpdate(); });
    // Inactive is no result a node can end with; an exception ends it as a failure.
    return result == TaskStatus::Inactive ? TaskStatus::Failure : result;
}

void TreeRunner::End(Task& task, TaskStatus result)
{
    // All fields are written before OnEnd, so the hook sees the final status, and a Stop from
    // within it does nothing.
    task.active = false;
    task.status = result;
    task.endStamp = ++stamp;
    task.endTick = tick;
    Call(task, "OnEnd", [&] { task.OnEnd(); });
}

void TreeRunner::Stop(Task& task, bool conditionalAbort)
{
    if (!task.active) return;
    if (task.isParent) StopChildren(static_cast<ParentTask&>(task), conditionalAbort);
    if (conditionalAbort) Call(task, "OnConditionalAbort", [&] { task.OnConditionalAbort(); });
    // Being stopped counts as ending: `endTick` keeps the node from starting again in this tick.
    End(task, TaskStatus::Inactive);
}

void TreeRunner::StopChildren(ParentTask& parent, bool conditionalAbort)
{
    // The last child is stopped first, and Stop ends the children before their parent.
    for (auto child = parent.children.rbegin(); child != parent.children.rend(); ++child)
        Stop(**child, conditionalAbort);
}

void TreeRunner::StopAll()
{
    if (root) Stop(*root, false);
}

bool TreeRunner::LaterBranchRuns(const ParentTask& parent, int index)
{
    for (std::size_t i = std::size_t(index) + 1; i < parent.children.size(); ++i)
        if (parent.children[i]->active) return true;
    return false;
}

// Runs settled conditionals again and, when a result has changed, stops what depends on the old
// one. An abort does not start anything itself: it moves the parent's position, and the Run that
// follows in Tick goes on from there.
void TreeRunner::Reevaluate()
{
    for (Task* conditional : reevaluated) {
        Composite& owner = *conditional->abortOwner;
        // Only a result taken in the owner's current run counts, and only while something after it runs.
        const bool evaluatedInRun = !conditional->active && conditional->endStamp > owner.startStamp;
        // Self: in a Sequence of CanSeeObject and an attack, the attack runs because the target
        // was seen. When sight is lost, the attack is stopped and the Sequence goes back to child
        // 0. A branch that is still running has not settled its result and is left alone.
        const bool self = HasSelf(owner.abortType) && owner.active && evaluatedInRun &&
                          !owner.children[conditional->abortBranch]->active;
        ParentTask* above = owner.parent;
        // LowerPriority: under a Selector, such a Sequence has failed at index 0 and a patrol runs
        // at index 1. When the target comes into sight, the patrol is stopped and the Selector
        // goes back to 0. The parent must be sequential, so a composite directly under a decorator
        // or a parallel does not interrupt this way.
        const bool lower = !self && HasLowerPriority(owner.abortType) && !owner.active && evaluatedInRun && above &&
                           above->active && !above->IsParallel() && above->MaxChildren() != 1 &&
                           owner.endStamp > above->startStamp && LaterBranchRuns(*above, owner.indexInParent);
        if (!self && !lower) continue;

        // Calls OnUpdate without OnStart or OnEnd, and does not store the result: `status` keeps
        // the value of the last regular run. Conditionals must therefore give a valid answer
        // without a fresh OnStart.
        const TaskStatus now = Update(*conditional);
        if (interrupted) return;
        if (now == conditional->status || now == TaskStatus::Running) continue;
        if (self) {
            // Stopped before the position moves, so that no child outside the new position stays
            // active. The owner itself keeps running.
            StopChildren(owner, true);
            owner.OnConditionalAbortAt(conditional->abortBranch);
        } else {
            StopChildren(*above, true);
            above->OnConditionalAbortAt(owner.indexInParent);
        }
        return;  // one abort per tick: the highest-priority change wins
    }
}

void TreeRunner::Pause(bool paused)
{
    for (const auto& task : tasks)
        if (task->active) Call(*task, "OnPause", [&] { task->OnPause(paused); });
}

void TreeRunner::NotifyComplete()
{
    for (const auto& task : tasks)
        Call(*task, "OnBehaviorComplete", [&] { task->OnBehaviorComplete(); });
}

void TreeRunner::DumpRunning(std::string& out, int indent) const
{
    if (root && root->active) DumpNode(*root, out, indent);
}

// Writes a line such as "Guard (Sequence)" with two spaces per level. Inactive children are left
// out, so siblings at one depth appear together when a parallel parent runs them.
void TreeRunner::DumpNode(const Task& task, std::string& out, int depth) const
{
    out.append(std::size_t(depth) * 2, ' ');
    out += task.GetFriendlyName();
    if (task.GetFriendlyName() != task.GetTypeName()) out += " (" + task.GetTypeName() + ")";
    out += "\n";
    if (!task.isParent) return;
    for (const Task* child : static_cast<const ParentTask&>(task).children)
        if (child->active) DumpNode(*child, out, depth + 1);
}

// Keeps an exception in a task's hook from leaving the runner: it is logged, and the caller goes
// on as if the hook had returned. Code that needs a result must set a default beforehand, as
// Update does.
template <class Fn>
void TreeRunner::Call(Task& task, const char* hook, Fn&& fn)
{
    try {
        fn();
    } catch (const std::exception& error) {
        const SceneObject* object = behavior.GetSceneObject();
        Log::Error("Exception in " + task.GetTypeName() + "." + hook + " of '" + (object ? object->GetPath() : "") +
                   "': " + error.what());
    } catch (...) {
        const SceneObject* object = behavior.GetSceneObject();
        Log::Error("Exception in " + task.GetTypeName() + "." + hook + " of '" + (object ? object->GetPath() : "") +
                   "': unknown exception");
    }
}

}  // namespace engine::ai
