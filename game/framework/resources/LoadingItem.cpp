/*
 * Fills a match card from the save for the player or from the participant for an opponent. For an
 * opponent it then clears the finished flag and starts a tween on the bar, whose completion sets
 * the flag again. The player's card starts no tween; its bar moves through calls to
 * SetLoadingfillAmount.
 */
#include "game/framework/resources/LoadingItem.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/battle/SportPlayerInfo.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"

namespace game {

void LoadingItem::Init(const std::shared_ptr<SportPlayerInfo>& spInfo, bool isPlayer)
{
    // Checked before anything else, so spInfo can be read below whenever isPlayer is false.
    if (!isPlayer && !spInfo) {
        engine::Log::Error("LoadingItem.Init: no participant for the card '" + GetSceneObject()->GetName() + "'");
        SetLoadingfillAmount(0.0f);
        return;
    }
    const PlayerData& player = SaveData::Instance().PlayerData;
    const int avatar = isPlayer ? player.PlayerAvatar : spInfo->Avatar;
    const int country = isPlayer ? player.PlayerFlag : spInfo->Country;
    MediumManager* medium = MediumManager::Instance();
    if (_avatarImg) _avatarImg->sprite = medium->GetUISprite(SpriteAtlasEnum::AvatarAtlas, std::to_string(avatar));
    if (_Count) _Count->sprite = medium->GetUISprite(SpriteAtlasEnum::CountryAtlas, std::to_string(country));
    if (_nameTxt) _nameTxt->text = isPlayer ? player.PlayerName : spInfo->Name;
    SetLoadingfillAmount(0.0f);
    if (isPlayer) return;
    _isFinished = false;
    const float duration = engine::Random::Range(1.0f, 3.0f);
    const int ease = engine::Random::Range(1, 23);
    // With no bar no tween runs, so the flag is set here or it would stay false.
    if (!_loadingImg) {
        _isFinished = true;
        return;
    }
    engine::TweenFillAmount(_loadingImg.Get(), 1.0f, duration).SetEase(engine::EaseFromNumber(ease)).OnComplete([this] {
        _isFinished = true;
    });
}

void LoadingItem::SetLoadingfillAmount(float amount)
{
    if (_loadingImg) _loadingImg->fillAmount = amount;
}

}  // namespace game
