#pragma once
#include "engine/ai/FieldList.h"
#include "engine/ai/TypeRegistry.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine::ai {

class GraphState;
class GraphDecision;

/// What runs a state graph: the game's controller component implements it. Its current state changes only
/// through TransitionToState.
class GraphController
{
public:
    virtual ~GraphController() = default;

    const GraphState* GetCurrentState() const { return currentState; }
    void SetCurrentState(const GraphState* state) { currentState = state; }
    /// Moves to `next`, unless it is none: the "remain" marker of the graph, which keeps the state.
    virtual void TransitionToState(const GraphState* next, GraphDecision* /*decision*/)
    {
        if (next) currentState = next;
    }

private:
    const GraphState* currentState = nullptr;
};

/// A yes/no question a transition asks of the controller. One instance per graph instance (so per controller):
/// values kept in fields belong to that controller alone.
class GraphDecision
{
public:
    virtual ~GraphDecision() = default;
    virtual void DeclareFields(FieldList& /*fields*/) {}
    virtual bool Decide(GraphController& controller) = 0;
    /// When the state holding the transition is entered.
    virtual void OnEnableDecision(GraphController& /*controller*/) {}
    const std::string& GetName() const { return name; }

private:
    friend class StateGraph;
    std::string name;
};

/// Something a state does every frame (Act) and on entry (OnEnableAction).
class GraphAction
{
public:
    virtual ~GraphAction() = default;
    virtual void DeclareFields(FieldList& /*fields*/) {}
    virtual void Act(GraphController& controller) = 0;
    virtual void OnEnableAction(GraphController& /*controller*/) {}
    const std::string& GetName() const { return name; }

private:
    friend class StateGraph;
    std::string name;
};

/// Decision and action classes by the type names graph assets write. Registration is process-wide.
class GraphRegistry
{
public:
    template <class T>
    static void RegisterDecision(std::string name)
    {
        Decisions().Register<T>(std::move(name));
    }
    template <class T>
    static void RegisterAction(std::string name)
    {
        Actions().Register<T>(std::move(name));
    }
    static std::unique_ptr<GraphDecision> CreateDecision(std::string_view name) { return Decisions().Create(name); }
    static std::unique_ptr<GraphAction> CreateAction(std::string_view name) { return Actions().Create(name); }

private:
    static TypeRegistry<GraphDecision>& Decisions();
    static TypeRegistry<GraphAction>& Actions();
};

}  // namespace engine::ai
