/*
 * Runs one day of the sign-in: its label, claimed marks, claim button and a 3D preview of its gun.
 * OnEnable takes the current date, which FreshItem and the click both compare with the save's last
 * sign-in, so it has to run before either. A valid click changes nothing in the save; it leaves
 * the next count and the gun in MediumManager and starts the rewarded video.
 */
#include "game/menus/progression/SignInItem.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/BindClick.h"

#include <functional>
#include <string>

namespace game {

namespace {
constexpr int SignInVideo = 6;  // the rewarded video's purpose code of a sign-in
// Claiming stops once the save's count reaches this number.
constexpr int Days = 3;

std::string DateText(const engine::DateTime& value) { return engine::format::ToString(value, "yyyy/MM/dd HH:mm:ss"); }
}  // namespace

void SignInItem::Start()
{
    if (_getBtn)
        BindClick(engine::Ref<engine::Button>(_getBtn->GetComponent<engine::Button>()), this,
                  std::mem_fn(&SignInItem::OnGetBtnClick));
}

void SignInItem::OnEnable()
{
    const SaveData& save = SaveData::Instance();
    today = engine::DateTime::Now();
    signNum = save.SignNum;
    signDate = save.SignDate;
    engine::Log::Info("今天!!!!!!" + DateText(today));
    engine::Log::Info("次数" + std::to_string(signNum));
    engine::Log::Info("上次签到日期" + DateText(signDate));
}

// Compares calendar dates, not elapsed time: 23:59 and 00:01 two minutes later are different days.
bool SignInItem::IsOneDay(const engine::DateTime& t1, const engine::DateTime& t2)
{
    return t1.Year() == t2.Year() && t1.Month() == t2.Month() && t1.Day() == t2.Day();
}

// FreshItem runs before the gun is checked, so a day without a gun still shows its label and
// state. Each preview stands 100 units from the next, day 0 at x 2000 and day 2 at 2200, so the
// days do not overlap.
void SignInItem::Init(std::shared_ptr<GunData> gun, int dayNum, bool isLight)
{
    day = dayNum;
    _thisNewGunData = std::move(gun);
    FreshItem(dayNum);
    if (!_thisNewGunData) return;
    Weapon3DItem* preview = Weapon3DItem::Create(_thisNewGunData->GunName, nullptr);
    if (!preview) return;
    // Side by side, out of the menu camera's way.
    preview->GetTransform()->SetPosition({2000.0f + 100.0f * static_cast<float>(dayNum), 0.0f, 0.0f});
    if (_rewardImg) _rewardImg->texture = preview->SetNewRenderTexture();
    if (!isLight) preview->CloseLight();
    preview->SaveCamereRenderTexture(_thisNewGunData->GunName, false);
    _weapon3DItem = preview;
}

void SignInItem::Show3DWeapon()
{
    if (Weapon3DItem* preview = _weapon3DItem.Get()) preview->GetSceneObject()->SetActive(true);
}

void SignInItem::Close3DWeapon()
{
    if (Weapon3DItem* preview = _weapon3DItem.Get()) preview->GetSceneObject()->SetActive(false);
}

void SignInItem::FreshItem(int dayNum)
{
    const SaveData& save = SaveData::Instance();
    if (_dayName) _dayName->SetValue("1158", " " + std::to_string(dayNum + 1));
    // Days count from 0 and SignNum is the number already claimed. With SignNum 1, day 0 is marked
    // claimed, day 1 is next and day 2 has to wait. Day 1's button appears only if the last
    // sign-in was not today.
    const bool claimed = dayNum < save.SignNum;
    if (_select) _select->SetActive(claimed);
    if (_shade) _shade->SetActive(claimed);
    ShowButton(dayNum == save.SignNum && !IsOneDay(save.SignDate, today));
}

void SignInItem::ShowButton(bool claimable)
{
    if (_getBtn) _getBtn->SetActive(claimable);
    if (_getButton) _getButton->SetActive(!claimable);
}

void SignInItem::OnGetBtnClick()
{
    const SaveData& save = SaveData::Instance();
    // The save's own date and count, so a claim made while this view stayed open is seen.
    if (IsOneDay(save.SignDate, today)) {
        EventCenter::Broadcast<std::string>(EventTypeEnum::ShowTips, std::string("1162"));
        engine::Log::Info("已完成签到 签到时间" + DateText(save.SignDate));
        return;
    }
    // Only the next unclaimed day may go on, and it needs a gun to hand over.
    if (day != save.SignNum || save.SignNum >= Days || !_thisNewGunData) return;
    MediumManager* medium = MediumManager::Instance();
    // The count, gun and purpose code are set before ShowVideo, so they are in place when the
    // video starts.
    medium->signNum = save.SignNum + 1;
    medium->WeaponStoreSelectGunData = _thisNewGunData;
    medium->WhitchAds = SignInVideo;
    medium->ShowVideo();
}

}  // namespace game
