#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "game/framework/data/GunData.h"
#include "game/framework/ui/mTextAdd.h"
#include "game/menus/arsenal/Weapon3DItem.h"

#include <memory>

namespace game {

// One day of the sign-in: its gun, and the claim button on the next day to claim when today is not yet claimed.
class SignInItem : public engine::Behaviour
{
public:
    engine::Ref<mTextAdd> _dayName;
    engine::Ref<engine::RawImage> _rewardImg;  // the day's gun, filmed by its preview
    engine::Ref<engine::SceneObject> _getBtn;
    engine::Ref<engine::SceneObject> _getButton;  // the button's inactive look
    engine::Ref<engine::SceneObject> _select;
    engine::Ref<engine::SceneObject> _shade;

    int signNum = 0;
    engine::DateTime today;
    engine::DateTime signDate;
    int day = 0;
    std::shared_ptr<GunData> _thisNewGunData;
    engine::Ref<Weapon3DItem> _weapon3DItem;

    // Sets the day up and makes its gun's preview (only the first day's preview keeps its light).
    void Init(std::shared_ptr<GunData> gun, int dayNum, bool isLight);
    void Show3DWeapon();
    void Close3DWeapon();
    void FreshItem(int dayNum);
    // Asks for the day's video; the video's reward records the sign-in and grants the gun.
    void OnGetBtnClick();
    static bool IsOneDay(const engine::DateTime& t1, const engine::DateTime& t2);

protected:
    void Start() override;
    void OnEnable() override;

private:
    void ShowButton(bool claimable);
};

}  // namespace game
