#include "game/framework/resources/LoadingItem.h"

#include "engine/core/Random.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/ui/MediumLinks.h"

namespace game {

void LoadingItem::Init(int avatar, int country, const std::string& name, bool isPlayer)
{
    if (isPlayer) {
        const PlayerData& player = SaveData::Instance().PlayerData;
        avatar = player.PlayerAvatar;
        country = player.PlayerFlag;
    }
    if (_avatarImg) _avatarImg->sprite = medium::GetUISprite(SpriteAtlasEnum::AvatarAtlas, std::to_string(avatar));
    if (_Count) _Count->sprite = medium::GetUISprite(SpriteAtlasEnum::CountryAtlas, std::to_string(country));
    if (_nameTxt) _nameTxt->text = isPlayer ? SaveData::Instance().PlayerData.PlayerName : name;
    SetLoadingfillAmount(0.0f);
    if (isPlayer) return;
    _isFinished = false;
    const float duration = engine::Random::Range(1.0f, 3.0f);
    const int ease = engine::Random::Range(1, 23);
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
