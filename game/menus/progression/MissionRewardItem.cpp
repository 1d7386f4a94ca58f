/*
 * Runs one reward chest from display to payout. Fresh binds it to an index in a flag list owned by
 * the caller and picks the locked, received or claimable look; a click then lands in
 * GetMissionReward, which sets the flag and pays. Fresh has to come first, since until then the
 * list pointer is null and the chest counts as locked.
 */
#include "game/menus/progression/MissionRewardItem.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "game/battle/GameManager.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/save/RewardCardItem.h"
#include "game/framework/state/GetRewardCommon.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/BindClick.h"
#include "game/framework/ui/ShowObject.h"
#include "game/framework/ui/SquareLap.h"
#include "game/framework/ui/UIManager.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game {

namespace {
// The card of the third chest: mostly one of the player's guns, else one of the player's skills.
std::shared_ptr<RewardCardItem> ChestCard(int count)
{
    const GetRewardCommon& rewards = GetRewardCommon::Instance();
    auto card = std::make_shared<RewardCardItem>();
    if (engine::Random::Value() < 0.8f)
        card->Init(CardEnum::WEAPON, rewards.GetARandomAlreadyHasGunData(), count);
    else
        card->Init(CardEnum::SKILL, rewards.GetARandomAlreadyHasSkillData(), count);
    return card;
}
}  // namespace

void MissionRewardItem::Start()
{
    if (auto* button = GetSceneObject()->GetComponent<engine::Button>())
        BindClick(engine::Ref<engine::Button>(button), this, std::mem_fn(&MissionRewardItem::GetMissionReward));
}

// A missing list or an index outside it reads as not claimed, so the list is not read out of
// bounds.
bool MissionRewardItem::Claimed() const
{
    return _receivedList && _rewardIndex >= 0 && _rewardIndex < static_cast<int>(_receivedList->size()) &&
           (*_receivedList)[static_cast<std::size_t>(_rewardIndex)];
}

void MissionRewardItem::ShowIcons(bool lockIcon, bool unlockIcon, bool receivedIcon, float alpha)
{
    ShowObject(_lockIcon, lockIcon);
    ShowObject(_unlockIcon, unlockIcon);
    ShowObject(_receivedIcon, receivedIcon);
    if (engine::Image* image = _rewardImg.Get()) image->color.a = alpha;
}

// Keeps the address of the list, not a copy: a later claim writes straight into the caller's
// flags, so the vector must outlive this use of the chest.
void MissionRewardItem::Fresh(int index, int count, bool locked, std::vector<bool>& received)
{
    _rewardIndex = index;
    _count = count;
    _isLock = locked;
    _receivedList = &received;
    if (_rewardCount) _rewardCount->text = std::to_string(count);
    // The lock is tested before the flag, so a locked chest whose flag is already set still shows
    // the lock.
    if (locked) {
        HideAroundEffect();
        ShowIcons(true, false, false, 0.5f);
    } else if (Claimed()) {
        HideAroundEffect();
        ShowIcons(false, false, true, 0.5f);
    } else {
        PlayAroundTween();
        ShowIcons(false, true, false, 1.0f);
    }
}

// The two glows circle the chest in opposite corners, one lap every 3 s, without end.
void MissionRewardItem::PlayAroundTween()
{
    ShowObject(_aroundEffect, true);
    ShowObject(_aroundEffect2, true);
    // The laps are built once and resumed on later calls; building them again would put a second
    // tween on the same transforms.
    if (started) {
        _aroundTween.Play();
        _aroundTween2.Play();
        return;
    }
    started = true;
    const auto lap = [](const engine::Ref<engine::SceneObject>& glow, float sign) {
        // A missing glow gets an empty tween, so the other one can still run.
        return glow ? SquareLap(glow->GetTransform(), 48.0f * sign, 3.0f) : engine::Tween();
    };
    _aroundTween = lap(_aroundEffect, 1.0f);
    _aroundTween2 = lap(_aroundEffect2, -1.0f);
}

// Hides the objects only; the tweens are neither stopped nor dropped here, and PlayAroundTween
// picks the same ones up again.
void MissionRewardItem::HideAroundEffect()
{
    ShowObject(_aroundEffect, false);
    ShowObject(_aroundEffect2, false);
}

void MissionRewardItem::GetMissionReward()
{
    // Besides locked and claimed chests this turns away an unbound one and an index outside 0 to
    // 2, so the default case below stands for index 0 alone.
    if (_isLock || !_receivedList || Claimed() || _rewardIndex < 0 || _rewardIndex > 2) return;
    // The flag is set before paying, so a second click during the payout cannot pay again.
    (*_receivedList)[static_cast<std::size_t>(_rewardIndex)] = true;
    HideAroundEffect();
    ShowIcons(false, false, true, 0.5f);
    GameManager* game = GameManager::Instance();
    MediumManager* medium = MediumManager::Instance();
    switch (_rewardIndex) {
    case 2:
        // The card and both state flags are in place before the panel is pushed, so they are ready
        // from the moment it opens.
        medium->RewardCardList.push_back(ChestCard(_count));
        medium->isJustOpenCard = false;
        medium->isRewardShowOpen = true;
        UIManager::Instance()->PushPanel(UIPanelType::UIGetRewardPanel);
        break;
    case 1:
        game->ChangePlayerGold(_count, 2);
        AudioManager::Instance()->PlaySound(AudioType::money);
        break;
    default:
        game->ChangePlayerMoney(_count, 2);
        AudioManager::Instance()->PlaySound(AudioType::money);
        break;
    }
}

}  // namespace game
