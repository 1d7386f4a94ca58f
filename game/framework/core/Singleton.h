#pragma once
#include "game/framework/core/TypeName.h"

#include <memory>
#include <mutex>
#include <stdexcept>

namespace game {

// A plain (non-component) singleton made on first use through T's non-public parameterless constructor; T declares
// `friend class Singleton<T>`.
template <class T>
class Singleton
{
public:
    static T& Instance()
    {
        std::lock_guard lock(lockItem);
        if (!instance) {
            if constexpr (requires { new T(); })
                instance.reset(new T());
            else
                throw std::runtime_error(ShortTypeName(typeid(T)) + "必须含有私有无参构造函数");
        }
        return *instance;
    }

private:
    static inline std::recursive_mutex lockItem;
    static inline std::unique_ptr<T> instance;
};

}  // namespace game
