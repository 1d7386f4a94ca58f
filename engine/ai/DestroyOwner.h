#pragma once
#include "engine/ai/FsmAction.h"

namespace engine::ai {

/// Destroys `sceneNode` (the machine's owner unless the asset names another object) `delay` seconds after its
/// state is entered, and finishes.
class DestroyOwner : public FsmAction
{
public:
    OwnerDefault sceneNode;
    SharedFloat delay = 0.0f;

    void DeclareFields(FieldList& fields) override;

protected:
    void OnEnter() override;
};

}  // namespace engine::ai
