#pragma once
#include "engine/ai/Task.h"

namespace engine::ai {

/// Success once its tree has received `eventName` since this node first started (the event is latched: it may
/// arrive while the node is not running). A success consumes the event when the node ends. It listens from its
/// first start until the tree ends. The event's arguments go to `storedValue1` and `storedValue2` when bound.
class HasReceivedEvent : public Conditional
{
public:
    SharedString eventName;
    SharedAny storedValue1;
    SharedAny storedValue2;

    void DeclareFields(FieldList& fields) override;

protected:
    void OnStart() override;
    TaskStatus OnUpdate() override;
    void OnEnd() override;
    void OnBehaviorComplete() override;

private:
    void Receive(EventArgs args);

    int handlerId = 0;
    bool received = false;
};

}  // namespace engine::ai
