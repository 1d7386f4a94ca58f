#pragma once
#include "game/framework/core/TypeName.h"

#include <memory>
#include <mutex>
#include <stdexcept>
#include <type_traits>

namespace game {

// A plain (non-component) singleton made on first use through T's non-public parameterless constructor; T declares
// `friend class Singleton<T>`. A T whose parameterless constructor is public, or that has none, fails each use with
// the exception below (nothing is stored).
template <class T>
class Singleton
{
public:
    static T& Instance()
    {
        std::lock_guard lock(lockItem);
        if (!instance) {
            if constexpr (HasHiddenParameterlessConstructor())
                instance.reset(new T());
            else
                throw std::runtime_error(ShortTypeName(typeid(T)) + "必须含有私有无参构造函数");
        }
        return *instance;
    }

private:
    // Constructible from here (a friend) but not from outside.
    static constexpr bool HasHiddenParameterlessConstructor()
    {
        return requires { new T(); }
        &&!std::is_default_constructible_v<T>;
    }

    static inline std::recursive_mutex lockItem;
    static inline std::unique_ptr<T> instance;
};

}  // namespace game
