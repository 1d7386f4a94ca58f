#pragma once
#include "engine/core/Object.h"

#include <compare>
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

namespace detail {
// While a live object is copied, every handle made (inside the copied components) enrols here, so that the copy
// can point the handles at the copies once they all exist.
struct RefEnrolment
{
    std::vector<std::shared_ptr<RefBlock>*> slots;
};
inline RefEnrolment* refEnrolment = nullptr;
inline void EnrolRef(std::shared_ptr<RefBlock>* slot)
{
    if (refEnrolment) refEnrolment->slots.push_back(slot);
}
void ForgetRef(std::shared_ptr<RefBlock>* slot);
}  // namespace detail

/// A weak handle to a scene object or component. It reads as none once the target's destruction has taken effect
/// (at the end of the frame in which Destroy was called), like a destroyed object comparing equal to none.
/// Dereferencing a none handle throws MissingReferenceError instead of crashing.
template <class T>
class Ref
{
public:
    Ref() { detail::EnrolRef(&block); }
    Ref(std::nullptr_t) : Ref() {}
    Ref(T* target) : Ref()
    {
        if (target) block = static_cast<Object*>(target)->GetRefBlock();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}
    Ref(const Ref& other) : block(other.block) { detail::EnrolRef(&block); }
    Ref(Ref&& other) noexcept : block(std::move(other.block)) { detail::EnrolRef(&block); }
    Ref& operator=(const Ref&) = default;
    Ref& operator=(Ref&&) noexcept = default;
    ~Ref()
    {
        if (detail::refEnrolment) detail::ForgetRef(&block);
    }

    T* Get() const { return block && block->target ? static_cast<T*>(block->target) : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNone() const { return Get() == nullptr; }

    T* operator->() const { return &operator*(); }
    T& operator*() const
    {
        T* target = Get();
        if (!target)
            throw MissingReferenceError(std::string("The object of type ") + typeid(T).name() +
                                        " has been destroyed or was never set, but it is still accessed.");
        return *target;
    }

    void Reset() { block.reset(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    std::shared_ptr<detail::RefBlock> block;
};

}  // namespace engine
