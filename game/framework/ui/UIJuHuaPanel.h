#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector3.h"
#include "game/framework/ui/UIBase.h"

namespace game {

// A busy spinner that closes itself after six seconds.
class UIJuHuaPanel : public UIBase
{
public:
    engine::Ref<engine::SceneObject> JuHua;     // the spinner image object
    engine::Vector3 vector{0.0f, 0.0f, -2.0f};  // degrees per frame, so the speed follows the frame rate

protected:
    void OnEnable() override;
    void Update() override;

private:
    engine::Routine CloseLater();
};

}  // namespace game
