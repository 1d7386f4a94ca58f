#pragma once
#include <memory>
#include <utility>

namespace engine {

/// A shared_ptr member that every copy of its component makes afresh (a generated mesh): a copy starts with none,
/// so that the copy never edits the original's.
template <class T>
class Unshared
{
public:
    Unshared() = default;
    Unshared(const Unshared& /*other*/) {}
    Unshared& operator=(const Unshared&) = delete;
    Unshared& operator=(std::shared_ptr<T> made)
    {
        value = std::move(made);
        return *this;
    }

    explicit operator bool() const { return value != nullptr; }
    T* operator->() const { return value.get(); }
    T& operator*() const { return *value; }
    const std::shared_ptr<T>& Get() const { return value; }

private:
    std::shared_ptr<T> value;
};

}  // namespace engine
