#pragma once
#include "engine/ai/FieldList.h"
#include "engine/ai/TaskStatus.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine::ai {

class BehaviorTree;
class ParentTask;
class Composite;

/// One node of a behaviour tree. The runtime makes one instance per node when the tree loads; the instance keeps
/// its private fields for the tree's life, across every run of the node. Hooks:
///   OnAwake  once, when the tree loads (after every Awake of the body, so variables written then are there);
///   OnStart  each time the node starts;
///   OnUpdate each tick while it runs; a result other than Running ends the node;
///   OnEnd    when the node stops for any reason (its result, an abort, the tree stopping);
///   OnConditionalAbort  before OnEnd, when a conditional abort interrupts the node.
class Task
{
public:
    virtual ~Task() = default;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    /// Lists the fields the asset may set (see FieldList).
    virtual void DeclareFields(FieldList& /*fields*/) {}

    /// The name the asset gave the node, or its type name.
    const std::string& GetFriendlyName() const { return friendlyName.empty() ? typeName : friendlyName; }
    const std::string& GetTypeName() const { return typeName; }
    /// Running while the node runs; otherwise its last result (Inactive before its first run or after a stop).
    TaskStatus GetStatus() const { return status; }
    bool IsRunning() const { return active; }

    // The tree and its body.
    BehaviorTree& GetBehavior() const { return *behavior; }
    SceneObject* GetSceneObject() const;
    Transform* GetTransform() const;
    template <class T>
    T* GetComponent() const;
    /// `candidate`, or the tree's own body when it is none (an empty object field means "myself").
    SceneObject* GetDefaultSceneObject(SceneObject* candidate) const;
    /// Starts a timed routine on the tree's component: it outlives the node's run and ends with the component.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);

protected:
    Task() = default;

    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual TaskStatus OnUpdate() { return TaskStatus::Success; }
    virtual void OnEnd() {}
    virtual void OnConditionalAbort() {}
    /// The tree was paused (true) or resumed (false) while this node ran.
    virtual void OnPause(bool /*paused*/) {}
    /// The tree ended for good (stopped, disabled, or completed without restarting); every task hears it.
    virtual void OnBehaviorComplete() {}

private:
    friend class TreeRunner;

    BehaviorTree* behavior = nullptr;
    ParentTask* parent = nullptr;
    Composite* abortOwner = nullptr;  // the nearest composite with an abort type, for conditionals under one
    int indexInParent = -1;
    int abortBranch = -1;  // index of abortOwner's child that holds this conditional
    std::string typeName;
    std::string friendlyName;
    TaskStatus status = TaskStatus::Inactive;
    bool active = false;
    bool isParent = false;
    std::uint64_t startStamp = 0;  // run-order stamps: which node started or ended after which
    std::uint64_t endStamp = 0;
    std::uint64_t endTick = 0;  // a node never starts again in the tick in which it ended
};

/// A leaf that acts (moves, attacks, sets values).
class Action : public Task
{};

/// A leaf that tests; under a composite with an abort type its result is re-checked every tick.
class Conditional : public Task
{};

/// A task with children. The runtime asks it which child runs next and tells it each child's result.
class ParentTask : public Task
{
public:
    const std::vector<Task*>& GetChildren() const { return children; }
    virtual bool IsParallel() const { return false; }
    virtual int MaxChildren() const = 0;

protected:
    friend class TreeRunner;
    /// Whether another child may run now (sequential parents).
    virtual bool CanExecute() const = 0;
    virtual int CurrentChildIndex() const = 0;
    virtual void OnChildExecuted(int childIndex, TaskStatus childStatus) = 0;
    /// The parent's result once CanExecute is false (or, for parallels, after each tick of its children).
    virtual TaskStatus OverrideStatus() const = 0;
    /// A conditional abort moves execution back to `childIndex`.
    virtual void OnConditionalAbortAt(int /*childIndex*/) {}

private:
    std::vector<Task*> children;
};

/// A parent of any number of children, with an abort type for the conditionals below it.
class Composite : public ParentTask
{
public:
    AbortType abortType = AbortType::None;
    int MaxChildren() const override { return -1; }
};

/// A parent of exactly one child that changes how or whether it runs, or its result.
class Decorator : public ParentTask
{
public:
    int MaxChildren() const override { return 1; }
};

}  // namespace engine::ai

template <class T>
T* engine::ai::Task::GetComponent() const
{
    SceneObject* object = GetSceneObject();
    return object ? object->GetComponent<T>() : nullptr;
}
