#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/framework/ui/UIBase.h"
#include "game/menus/progression/SignInItem.h"

#include <vector>

namespace game {

// The sign-in: three days, one gun each, claimed one calendar day after another through a rewarded video.
class UISignInPanel : public UIBase
{
public:
    static constexpr int DayGuns[] = {33, 35, 36};

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Button> btn_Back;
    engine::Ref<engine::SceneObject> _panel;
    std::vector<engine::Ref<SignInItem>> _rewardList;

    void OnEnter() override;
    void OnExit() override;
    void ClosePanel() override;

    void InitSet();
    void FreshRewardList();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool initialised = false;
};

}  // namespace game
