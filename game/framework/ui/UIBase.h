#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"

namespace engine {
class SceneObject;
}

namespace game {

// Base of every panel. UIManager calls OnEnter when the panel is pushed (before its Start on a first push),
// OnPause when another is pushed over it, OnResume when it is on top again, OnExit when it is popped.
class UIBase : public engine::Behaviour
{
public:
    engine::Vector3 YZero{1.0f, 0.0f, 1.0f};            // the scale an opening effect grows from
    engine::Vector3 DontShowPos{-2800.0f, 0.0f, 0.0f};  // a local position out of sight

    virtual void OnEnter() {}
    virtual void OnPause() {}
    virtual void OnResume() {}
    virtual void OnExit() {}
    // Pops this panel by its own object name.
    virtual void ClosePanel();
    virtual void ResetData(int /*count*/) {}

    // Grows the object's Y scale to `value` over `time` seconds of real time (a paused game still animates);
    // with `replay` it starts again from YZero.
    void SetBgEffect(engine::SceneObject* object, float value, float time, bool replay);
    void AddUIMananger() {}
};

}  // namespace game
