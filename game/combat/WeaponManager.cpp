/*
 * Runs the player's hands on two pieces of shared state: nowSelectWeapon says what is held, and
 * isChanging marks a switch under way. Input in Update and the skill events lead to
 * DelayChangeWeapon, which swaps the objects once the put-away clip has run and then refreshes the
 * crosshair from nowEquipWeaponID. Start has to look up both guns first, since switching, skins
 * and IsGun work on those references. Freezing halts Update and the held weapon until a timed
 * routine lifts it, while UnlockDebuff cuts the routines off and puts the main gun back in hand.
 */
#include "game/combat/WeaponManager.h"

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "game/combat/BattleLink.h"
#include "game/combat/GunScript.h"
#include "game/combat/NightVision.h"
#include "game/combat/SkillManager.h"
#include "game/framework/core/AnimatorUtil.h"
#include "game/framework/core/CallBack.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/data/GunData.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/UIManager.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

PlayerData& Player() { return SaveData::Instance().PlayerData; }

// Null entries in the table are skipped, and an ID without a row gives null, which callers have to
// check.
std::shared_ptr<GunData> GunRow(int gunID)
{
    const auto& rows = MediumManager::Instance()->m_gunDatas;
    const auto row = std::find_if(rows.begin(), rows.end(), [gunID](const auto& r) { return r && r->ID == gunID; });
    return row == rows.end() ? nullptr : *row;
}

}  // namespace

void WeaponManager::Awake() { instance = this; }

// Gets from ID to object through the row's GunName, looked up under _weaponsParent. A missing row
// and a missing child end the same way: the error is logged and the first child stands in. With no
// parent or no children the result is an empty reference.
WeaponManager::ObjectRef WeaponManager::FindGunObject(int gunID) const
{
    const auto row = GunRow(gunID);
    engine::Transform* found = row && _weaponsParent ? _weaponsParent->Find(row->GunName) : nullptr;
    if (found) return found->GetSceneObject();
    engine::Log::Error("no gun object for gun id " + std::to_string(gunID) + ": the first gun is taken instead");
    if (_weaponsParent && _weaponsParent->GetChildCount() > 0) return _weaponsParent->GetChild(0)->GetSceneObject();
    return {};
}

void WeaponManager::Start()
{
    MainWeapon = FindGunObject(Player().MainWeapon);
    SubWeapon = FindGunObject(Player().SubWeapon);
    nowSelectWeapon = MainWeapon;
    // Set before FreshCrossHairShow, which picks the sprite by this ID and not by the held object.
    nowEquipWeaponID = Player().MainWeapon;
    lastSelectWeapon = SubWeapon;
    if (MainWeapon) MainWeapon->SetActive(true);
    FreshCrossHairShow();
    SetGunSkin();
    crossHairScale = 1.0f;
    EventCenter::AddListener(EventTypeEnum::UseSkill, CallBack<SkillTypeEnum>(this, &WeaponManager::UseSkill));
    // The event's bool arrives as changeWeapon: true goes back to a gun, false leaves the hands as
    // they are.
    EventCenter::AddListener(EventTypeEnum::CancelSkill, CallBack<bool>(this, &WeaponManager::ChangeGunButton));
    _isFreezed = false;
    // The countdown that lets the battle start; free play on a bare floor has none to start.
    if (BattleLink::InBattle()) UIManager::Instance()->PushPanel(UIPanelType::UIReadyPanel);
}

void WeaponManager::OnDestroy()
{
    // Names the same event, object and method pairs that Start registered, so neither event calls
    // into a holder that is gone.
    EventCenter::RemoveListener(EventTypeEnum::UseSkill, CallBack<SkillTypeEnum>(this, &WeaponManager::UseSkill));
    EventCenter::RemoveListener(EventTypeEnum::CancelSkill, CallBack<bool>(this, &WeaponManager::ChangeGunButton));
}

bool WeaponManager::IsGun(const engine::SceneObject* weapon) const
{
    return weapon && (weapon == MainWeapon.Get() || weapon == SubWeapon.Get());
}

GunScript* WeaponManager::GetGunInHand() const
{
    return nowSelectWeapon ? nowSelectWeapon->GetComponent<GunScript>() : nullptr;
}

void WeaponManager::Update()
{
    // Frozen hands skip the whole frame: no switching or pausing, and the ammunition text,
    // crosshair growth and red flash stand still until the freeze ends.
    if (_isFreezed) return;
    if (bulletNumber) {
        const GunScript* gun = GetGunInHand();
        bulletNumber->text = gun ? std::to_string(gun->currentAmmo) : std::string();
    }
    const bool wheel = engine::Input::GetAxisRaw("Mouse ScrollWheel") != 0.0f;
    if ((engine::Input::GetButtonDown("SwitchGun") || wheel) && !isChanging) ChangeGunButton(true);
    if (engine::Input::GetButtonDown("Pause")) SceneChange();
    const float dt = engine::Time::DeltaTime();
    // Shrinks by one unit of scale a second, so a full 1.3 is back at 1.0 after about 0.3 seconds;
    // Max keeps the last step from going below 1.0.
    if (crossHairScale > 1.0f) {
        crossHairScale = engine::Mathf::Max(crossHairScale - dt, 1.0f);
        ApplyCrossHairScale();
    }
    if (redTimer > 0.0f) {
        redTimer -= dt;
        // Reached once per flash, in the frame the timer runs out, because the outer check then
        // fails until the next hit.
        if (redTimer <= 0.0f && CrossHair) CrossHair->color = engine::Color::White();
    }
}

void WeaponManager::ApplyCrossHairScale()
{
    if (CrossHair) CrossHair->GetTransform()->SetLocalScale(engine::Vector3::One() * crossHairScale);
}

void WeaponManager::CrossHairUp()
{
    // From rest the first call gives 1.15 and the second 1.3; further ones stay at that cap.
    crossHairScale = engine::Mathf::Min(crossHairScale + CrossHairStep, CrossHairMax);
    ApplyCrossHairScale();
}

void WeaponManager::CrossHairChangeColor()
{
    if (CrossHair) CrossHair->color = engine::Color::Red();
    // Restarts the flash rather than adding to it, so hits in quick succession keep it red until
    // 0.1 seconds after the last.
    redTimer = RedSeconds;
}

void WeaponManager::FreshCrossHairShow()
{
    const auto row = GunRow(nowEquipWeaponID);
    // An unknown gun ID leaves the previous sprite in place.
    if (!row || !CrossHair) return;
    switch (row->WeaponTypeEnum) {
    case WeaponTypeEnum::Psitol:
        CrossHair->sprite = _pistolHair;
        break;
    case WeaponTypeEnum::Submachine:
    case WeaponTypeEnum::Rifle:
        CrossHair->sprite = _riflerHair;
        break;
    case WeaponTypeEnum::Sniper:
        CrossHair->sprite = _snipeHair;
        break;
    case WeaponTypeEnum::ShotGun:
        CrossHair->sprite = _shotgunHair;
        break;
    }
}

void WeaponManager::SetSkin(const ObjectRef& gun, int gunID)
{
    const auto& owned = SaveData::Instance().SaveGunDataDic;
    if (!gun || !owned) return;
    const auto entry = owned->find(gunID);
    // A gun with no save entry or no Tatto keeps the texture its material already has.
    if (entry == owned->end() || !entry->second || entry->second->Tatto.empty()) return;
    auto* renderer = gun->GetComponentInChildren<engine::MeshRenderer>(true);
    const auto texture = engine::Resources::Load<engine::Texture2D>("Prefabs/UI/Tatto/" + entry->second->Tatto);
    if (renderer && texture) renderer->GetMaterial()->SetTexture("_ceng2", texture);
}

void WeaponManager::SetGunSkin()
{
    SetSkin(MainWeapon, Player().MainWeapon);
    SetSkin(SubWeapon, Player().SubWeapon);
}

void WeaponManager::ChangeWeapon(engine::SceneObject* nextWeapon)
{
    if (!isChanging) StartRoutine(DelayChangeWeapon(nextWeapon));
}

// nextWeapon is passed by value so that the routine's own frame holds it across the wait; a
// reference to the caller's variable could dangle by then.
engine::Routine WeaponManager::DelayChangeWeapon(ObjectRef nextWeapon)
{
    isChanging = true;
    WeaponScript* held = nowSelectWeapon ? nowSelectWeapon->GetComponent<WeaponScript>() : nullptr;
    if (held) {
        held->TakeDown();
        const float length = AnimatorUtil::GetClipLength(held->animator.Get(), "TakeDown");
        co_await engine::WaitForSeconds(length);
    } else {
        co_await engine::WaitForSeconds(0.0f);
    }
    const ObjectRef previous = nowSelectWeapon;
    // Off before on: if the next weapon is the one already held, it still ends up active.
    if (previous) previous->SetActive(false);
    if (nextWeapon) nextWeapon->SetActive(true);
    lastSelectWeapon = previous;
    nowSelectWeapon = nextWeapon;
    isChanging = false;
    // Whatever is not the main gun takes the sub gun's ID, so a throwable is held with the sub
    // gun's crosshair.
    nowEquipWeaponID = nextWeapon.Get() == MainWeapon.Get() ? Player().MainWeapon : Player().SubWeapon;
    FreshCrossHairShow();
    BattleLink::Get().FreshChickenCollectEquipProp();
}

void WeaponManager::ChangeGunButton(bool changeWeapon)
{
    // The skill bar's cancel comes with the skills; a held throwable is simply put away here.
    if (!changeWeapon) return;
    // The main gun leads to the sub gun; the sub gun, a throwable or an empty hand leads to the
    // main gun.
    const bool mainInHand = nowSelectWeapon && nowSelectWeapon.Get() == MainWeapon.Get();
    ChangeWeapon(mainInHand ? SubWeapon.Get() : MainWeapon.Get());
}

void WeaponManager::UseSkill(SkillTypeEnum skillType)
{
    ObjectRef throwable;
    switch (skillType) {
    case SkillTypeEnum::Grenade:
        throwable = Grenade;
        break;
    case SkillTypeEnum::Freeze:
        throwable = FreezeBomb;
        break;
    case SkillTypeEnum::Smoke:
        throwable = Smoke;
        break;
    case SkillTypeEnum::FireBomb:
        throwable = FireBomb;
        break;
    default:
        return;
    }
    if (!throwable) {
        engine::Log::Error("the rig holds no throwable for this skill");
        return;
    }
    StartRoutine(DelayChangeWeapon(throwable));
}

void WeaponManager::SetHandFrozen(bool frozen)
{
    // Both directions act on whatever is in hand at the time of the call. Speed 0 holds the
    // animation in its current pose, and 1 lets it run on from there.
    _isFreezed = frozen;
    if (nowSelectWeapon) {
        if (auto* weapon = nowSelectWeapon->GetComponent<WeaponScript>(); weapon && weapon->animator)
            weapon->animator->speed = frozen ? 0.0f : 1.0f;
        if (auto* gun = nowSelectWeapon->GetComponent<GunScript>()) gun->SetEnabled(!frozen);
    }
    BattleLink::Get().SetTouchHUDActive(!frozen);
    EventCenter::Broadcast(EventTypeEnum::ShowOrHideFreezeEffect, frozen);
}

void WeaponManager::Freeze(float delay)
{
    SetHandFrozen(true);
    StartRoutine(Unfreeze(delay));
}

engine::Routine WeaponManager::Unfreeze(float delay)
{
    co_await engine::WaitForSeconds(delay);
    SetHandFrozen(false);
}

void WeaponManager::UnlockDebuff()
{
    // Has to come first: a pending Unfreeze or a half-done switch would otherwise resume later and
    // overwrite the state set below. As neither gets to finish, _isFreezed and isChanging are
    // cleared by hand.
    StopAllRoutines();
    if (SkillManager* bar = SkillManager::Instance()) {
        bar->CancelSkill();
        bar->ClearCd();
    }
    if (auto* night = GetSceneObject()->GetComponentInParent<NightVision>()) night->CancelNightVision();
    _isFreezed = false;
    // The held weapon may be the main gun itself, so switching off has to precede switching on.
    if (nowSelectWeapon) nowSelectWeapon->SetActive(false);
    if (MainWeapon) MainWeapon->SetActive(true);
    isChanging = false;
    nowSelectWeapon = MainWeapon;
    nowEquipWeaponID = Player().MainWeapon;
    FreshCrossHairShow();
    if (MainWeapon) {
        // A freeze cut short above never gave these back, so the main gun's animation and script
        // are set running here.
        if (auto* weapon = MainWeapon->GetComponent<WeaponScript>(); weapon && weapon->animator)
            weapon->animator->speed = 1.0f;
        if (auto* gun = MainWeapon->GetComponent<GunScript>()) gun->SetEnabled(true);
    }
    EventCenter::Broadcast(EventTypeEnum::ShowOrHideFreezeEffect, false);
    BattleLink::Get().SetQPlayerUid(0);
}

void WeaponManager::SceneChange()
{
    BattleLink::Get().SetTouchHUDActive(false);
    BattleLink::Get().SetControlDisabled(true);
    UIManager::Instance()->PushPanel(UIPanelType::UIQuitTipsPanel);
}

}  // namespace game
