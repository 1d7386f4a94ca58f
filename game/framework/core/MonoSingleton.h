#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/framework/core/TypeName.h"

#include <mutex>

namespace game {

// Base of the run-long managers: one component of type T, reached through Instance(), which finds it in the loaded
// scenes or makes an object named after T on first use. Its creation step keeps the object across scene loads; a
// manager that declares its own Awake replaces that step.
template <class T>
class MonoSingleton : public engine::Behaviour
{
public:
    static T* Instance();

protected:
    void Awake() override { engine::DontDestroyOnLoad(GetSceneObject()); }
    void OnDestroy() override { instance.Reset(); }

private:
    static inline std::recursive_mutex lockItem;  // re-entered when a manager's Awake reaches Instance()
    static inline engine::Ref<T> instance;
};

template <class T>
T* MonoSingleton<T>::Instance()
{
    std::lock_guard lock(lockItem);
    if (!instance) {
        instance = engine::FindObjectOfType<T>();
        if (engine::FindObjectsOfType<T>().size() > 1)
            engine::Log::Error(ShortTypeName(typeid(T)) + "的实例在当前场景不唯一");
        if (!instance) instance = engine::SceneObject::Create(ShortTypeName(typeid(T)))->template AddComponent<T>();
    }
    return instance.Get();
}

}  // namespace game
