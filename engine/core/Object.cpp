/*
 * Gives every object, copies included, its own instance id, and creates the shared handle block on
 * demand; the destructor nulls its target so surviving handles read none.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
int nextInstanceId = 1;
}

Object::Object() : instanceId(nextInstanceId++) {}

Object::Object(const Object&) : instanceId(nextInstanceId++) {}

Object::~Object()
{
    if (refBlock) refBlock->target = nullptr;
}

const std::shared_ptr<detail::RefBlock>& Object::GetRefBlock()
{
    if (!refBlock) {
        refBlock = std::allocate_shared<detail::RefBlock>(PoolAllocator<detail::RefBlock>());
        refBlock->target = this;
    }
    return refBlock;
}

}  // namespace engine
