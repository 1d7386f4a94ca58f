/*
 * Switches an arena reward slot between locked, offered and received. The state lives in the
 * widgets themselves: IsLocked compares the picture with the remembered default sprite, and
 * IsReceived asks whether the received mark is active.
 */
#include "game/menus/progression/FightRewardItem.h"

#include "engine/ui/UITweens.h"
#include "game/framework/data/EquipData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/ShowObject.h"

namespace game {

void FightRewardItem::Awake()
{
    // ShowReward and ShowLock call this too, in case they run before the slot wakes. The flag
    // stops a later call from remembering an equipment icon as the locked look.
    if (remembered) return;
    remembered = true;
    if (engine::Image* picture = _rewardImg.Get()) _defaultSprite = picture->sprite;
}

void FightRewardItem::OnDestroy() { StopBlink(); }

void FightRewardItem::StopBlink()
{
    if (blink.IsActive()) blink.Kill();
    if (engine::Image* tip = _tip.Get()) {
        engine::Color color = tip->color;
        // The fade can be cut at any alpha, so full opacity is restored for the next blink to
        // start from.
        color.a = 1.0f;
        tip->color = color;
        tip->GetSceneObject()->SetActive(false);
    }
}

void FightRewardItem::ShowReward(const EquipData& equip)
{
    Awake();
    if (engine::Image* picture = _rewardImg.Get())
        picture->sprite = MediumManager::Instance()->GetUISprite(SpriteAtlasEnum::EquipIconAtlas, equip.Name);
    ShowObject(_received, false);
    StopBlink();
    if (engine::Image* tip = _tip.Get()) {
        tip->GetSceneObject()->SetActive(true);
        // Fades out in one second and back in the next, repeating until StopBlink kills it.
        blink = engine::TweenFade(tip, 0.0f, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void FightRewardItem::ShowLock()
{
    Awake();
    StopBlink();
    ShowObject(_received, false);
    if (engine::Image* picture = _rewardImg.Get()) picture->sprite = _defaultSprite;
}

void FightRewardItem::ShowReceived()
{
    StopBlink();
    ShowObject(_received, true);
}

bool FightRewardItem::IsLocked() const { return _rewardImg && _rewardImg->sprite == _defaultSprite; }

bool FightRewardItem::IsReceived() const { return _received && _received->IsActiveSelf(); }

}  // namespace game
