#pragma once
#include "engine/core/ObjectPool.h"

#include <cstddef>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

namespace engine {

class Object;

namespace detail {
// Shared by every Ref to one object; the object clears `target` when it is destroyed.
struct RefBlock
{
    Object* target = nullptr;
    Object* copy = nullptr;  // the target's copy, while a live copy points its handles at the copies
};
}  // namespace detail

/// A broken precondition of an engine call made by game code (the frame loop logs it with the object's name).
class EngineError : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

/// Thrown when game code dereferences a Ref whose target is none (never set, or destroyed).
class MissingReferenceError : public EngineError
{
public:
    using EngineError::EngineError;
};

/// Base of scene objects and components: an instance id and the weak-handle block behind Ref<T>.
class Object
{
public:
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int GetInstanceID() const { return instanceId; }

    // Objects live in the ObjectPool; over-aligned types keep the plain allocator.
    static void* operator new(std::size_t size) { return ObjectPool::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { ObjectPool::Release(block, size); }
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* block, std::size_t size, std::align_val_t align) noexcept
    {
        ::operator delete(block, size, align);
    }

protected:
    Object();
    /// A copy is a new object: its own instance id and no handles yet.
    Object(const Object& other);

private:
    template <class T>
    friend class Ref;
    friend class LiveCopy;
    const std::shared_ptr<detail::RefBlock>& GetRefBlock();

    std::shared_ptr<detail::RefBlock> refBlock;  // made on the first Ref, so unreferenced objects cost nothing
    int instanceId;
};

}  // namespace engine

namespace engine {
class SceneObject;

/// Destroys a scene object (with its children) or a component at the end of this frame, or `delay` seconds of
/// scaled time later. OnDisable and OnDestroy run then; Refs read as none afterwards. Destroying a none is harmless.
void Destroy(Object* target, float delay = 0.0f);
/// Keeps a root object (and its children) alive across scene loads.
void DontDestroyOnLoad(SceneObject* object);
}  // namespace engine
