#pragma once
#include "engine/ai/FieldList.h"
#include "engine/ai/TypeRegistry.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine::ai {

class StateMachine;

/// One action of a state-machine state. The machine makes one instance per action of its asset when it loads;
/// Reset runs right after construction (the editor defaults), then the asset's field values are applied.
///   OnEnter  when its state is entered;
///   OnUpdate every frame while its state is active, until the action calls Finish;
///   OnExit   when its state is left (finished or not).
/// When every action of the state has finished, the machine sends itself FINISHED.
class FsmAction
{
public:
    virtual ~FsmAction() = default;
    FsmAction(const FsmAction&) = delete;
    FsmAction& operator=(const FsmAction&) = delete;

    virtual void DeclareFields(FieldList& /*fields*/) {}

    StateMachine& GetMachine() const { return *machine; }
    /// The machine's object (the body).
    SceneObject* GetOwner() const;
    SceneObject* GetOwnerDefault(const OwnerDefault& field) const { return field.Get(GetOwner()); }
    const std::string& GetTypeName() const { return typeName; }

    /// Marks the action done for this visit of its state; nothing once its state has been left.
    void Finish();
    bool IsFinished() const { return finished; }
    /// A timed routine on the machine's component; it ends with the component, not with the state.
    RoutineHandle StartRoutine(Routine routine);

protected:
    FsmAction() = default;

    virtual void Reset() {}
    virtual void OnEnter() {}
    virtual void OnUpdate() {}
    virtual void OnExit() {}

private:
    friend class StateMachine;
    StateMachine* machine = nullptr;
    std::string typeName;
    int stateIndex = -1;
    std::uint64_t visit = 0;  // the state visit the action was entered in
    bool finished = false;
};

/// State-machine action classes by the type name assets write. Registration is process-wide.
class FsmActionRegistry
{
public:
    template <class T>
    static void Register(std::string name)
    {
        Types().Register<T>(std::move(name));
    }
    static std::unique_ptr<FsmAction> Create(std::string_view name) { return Types().Create(name); }

private:
    static TypeRegistry<FsmAction>& Types();
};

}  // namespace engine::ai
