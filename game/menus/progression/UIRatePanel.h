#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/framework/ui/UIBase.h"

namespace game {

// Asks the player to rate the game in the store and pays 3000 money once for it.
class UIRatePanel : public UIBase
{
public:
    engine::Ref<engine::Button> btn_Yes;
    engine::Ref<engine::Button> btn_No;
    engine::Ref<engine::SceneObject> RateObj;  // the question view
    engine::Ref<engine::SceneObject> Rewards;  // the reward view, shown after "yes"
    engine::Ref<engine::Button> btn_Get;

    void OnExit() override;

    void btn_YesClick();
    void ben_GetClick();
    void btn_NoClick();

protected:
    void Start() override;
};

}  // namespace game
