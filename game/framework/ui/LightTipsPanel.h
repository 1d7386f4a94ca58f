#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/framework/ui/UIBase.h"

namespace game {

// A blinking highlight over the element that lacks something: four blinks of half a second, game time.
class LightTipsPanel : public UIBase
{
public:
    static inline engine::Vector3 ShowPosition;  // world position of the highlight
    static inline engine::Vector2 sizeDelta;

    engine::Ref<engine::SceneObject> tipsImg;

    void OnEnter() override;
    void OnExit() override;

protected:
    void Start() override;

private:
    engine::Routine Blink();
};

}  // namespace game
