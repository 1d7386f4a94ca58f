/*
 * Fills one row of the level pass and pays out its two rewards. Fresh ties the row to a level and
 * shows it either locked or with the stored cards from LevelPassRules, which stay in _rewardF and
 * _rewardH for the click handlers. A click checks Claimable again, marks the level in the save and
 * pays money, gold or a card; free gold instead leaves its details in MediumManager and starts a
 * video. A view can be given another level at any time, so both paths of Fresh have to reset what
 * the previous level left on it.
 */
#include "game/menus/progression/LevelPermit.h"

#include "game/battle/GameManager.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/GetRewardCommon.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/BindClick.h"
#include "game/framework/ui/UIManager.h"
#include "game/menus/arsenal/PaintItem.h"
#include "game/menus/progression/LevelPassRules.h"
#include "game/menus/progression/RewardCardLook.h"

#include <functional>
#include <string>

namespace game {

namespace {
constexpr int GoldVideo = 2;  // the rewarded video's purpose code of a free gold-bar reward
constexpr float IconWidth = 130.0f;
const engine::Color LockedTint{1.0f, 1.0f, 1.0f, 0.2745098f};

void SetShown(engine::SceneObject* object, bool shown)
{
    if (object) object->SetActive(shown);
}

bool Flag(const SaveList<bool>& flags, int level)
{
    // A missing or short list reads as not claimed, so the save needs no entry for a level until
    // it is claimed. Level 1 sits at index 0.
    return flags && level >= 1 && level <= static_cast<int>(flags->size()) && (*flags)[level - 1];
}

void SetFlag(SaveList<bool>& flags, int level)
{
    if (!flags) flags.emplace();
    // The list only grows, as shrinking it would drop the claims of higher levels. With 4 flags
    // and level 7, three false entries are added and the last of them is then set.
    if (static_cast<int>(flags->size()) < level) flags->resize(level, false);
    (*flags)[level - 1] = true;
}
}  // namespace

void LevelPermit::Init()
{
    // A missing node is skipped, so a view with only one of the buttons still gets that one bound.
    const auto bind = [this](const engine::Ref<engine::SceneObject>& node, void (LevelPermit::*action)()) {
        if (!node) return;
        BindClick(engine::Ref<engine::Button>(node->GetComponent<engine::Button>()), this, std::mem_fn(action));
    };
    bind(_freeButtonOpen, &LevelPermit::FreeButtonClick);
    bind(_highButtonOpen, &LevelPermit::HighButtonClick);
}

void LevelPermit::Fresh(int index)
{
    _levelID = index + 1;
    // A view reused for another level no longer stands for the level whose gold-bar video is pending.
    MediumManager* medium = MediumManager::Instance();
    if (medium->PermitLevelIndex != _levelID && medium->PermitOpenBtn.Get() == _freeButtonOpen.Get()) {
        // Only the button references are dropped; the level and gold amount of the pending video
        // stay as they are.
        medium->PermitOpenBtn = nullptr;
        medium->PermitCloseBtn = nullptr;
    }
    const std::string label = medium->LocalTextOr("1353", "LV.") + std::to_string(_levelID);
    if (_levelUP) _levelUP->text = label;
    if (_levelDown) _levelDown->text = label;
    SaveData& save = SaveData::Instance();
    // Returning before RewardOf means that a row does not roll its own level's rewards until the
    // player reaches that level.
    if (save.PlayerData.PlayerLevel < _levelID) {
        ShowLocked();
        return;
    }
    // Undoes the faint tint that ShowLocked leaves on a reused view.
    for (engine::Image* icon : {_freeReward.Get(), _highReward.Get()})
        if (icon) icon->color = engine::Color::White();
    if (_exp) _exp->fillAmount = 1.0f;
    ShowClaimState(_freeButtonOpen.Get(), _freeButtonClose.Get(), Claimable(false));
    ShowClaimState(_highButtonOpen.Get(), _highButtonClose.Get(), Claimable(true));
    _rewardF = LevelPassRules::RewardOf(save.FreeLevelRewards, false, _levelID);
    _rewardH = LevelPassRules::RewardOf(save.HighLevelRewards, true, _levelID);
    ShowCard(*_rewardF, {_freeReward.Get(), _freeCountText.Get(), _freeCardImg.Get(), false});
    ShowCard(*_rewardH, {_highReward.Get(), _highCountText.Get(), _highCardImg.Get(), true});
}

void LevelPermit::ShowLocked()
{
    // With null rewards both click handlers return at once.
    _rewardF = nullptr;
    _rewardH = nullptr;
    // Turns the premium icon back on if a tattoo had replaced it, as the lock picture is drawn on
    // that same icon.
    HideTattoo();
    const auto lock = MediumManager::Instance()->GetUISprite(SpriteAtlasEnum::OtherAtlas, "RewardLock");
    for (engine::Image* icon : {_freeReward.Get(), _highReward.Get()})
        if (icon) {
            icon->color = LockedTint;
            icon->sprite = lock;
            // Native size and unit scale replace whatever fit an earlier reward gave the icon.
            icon->SetNativeSize();
            icon->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        }
    ShowClaimState(_freeButtonOpen.Get(), _freeButtonClose.Get(), false);
    ShowClaimState(_highButtonOpen.Get(), _highButtonClose.Get(), false);
    if (_exp) _exp->fillAmount = 0.0f;
    SetShown(_freeCardImg.Get(), false);
    SetShown(_highCardImg.Get(), false);
    SetShown(_adIcon.Get(), false);
    for (engine::Text* count : {_freeCountText.Get(), _highCountText.Get()})
        if (count) count->text.clear();
}

// The two objects are kept opposite, so a level not reached, a premium track not opened and a
// reward already claimed all show the closed one.
void LevelPermit::ShowClaimState(engine::SceneObject* open, engine::SceneObject* close, bool claimable)
{
    SetShown(open, claimable);
    SetShown(close, !claimable);
}

bool LevelPermit::Claimable(bool premium) const
{
    const SaveData& save = SaveData::Instance();
    if (save.PlayerData.PlayerLevel < _levelID) return false;
    // Without Senior no premium reward can be claimed, whatever the flags hold.
    if (premium) return save.Senior && !Flag(save.IsGetHighReward, _levelID);
    return !Flag(save.IsGetFreeReward, _levelID);
}

void LevelPermit::ShowCard(const RewardCardItem& card, const Track& track)
{
    const MediumManager* medium = MediumManager::Instance();
    // These start empty so that a kind which sets none of them clears the old view: an equipment
    // card, for instance, blanks the count and hides the frame.
    std::shared_ptr<engine::Sprite> sprite;
    std::string amount;
    bool frame = false;
    switch (card.Type) {
    case CardEnum::WEAPON:
    case CardEnum::SKILL:
        sprite = RewardCardLook::ItemPicture(card);
        frame = true;
        amount = std::to_string(card.Count);
        break;
    case CardEnum::EQUIP:
    case CardEnum::WEAPONEQUIP:
        sprite = RewardCardLook::ItemPicture(card);
        break;
    case CardEnum::MONEY:
        sprite = medium->GetUISprite(SpriteAtlasEnum::OtherAtlas, track.premium ? "Icon_Money2" : "Icon_Money1");
        amount = std::to_string(card.Money);
        break;
    case CardEnum::BULLION:
        sprite = medium->GetUISprite(SpriteAtlasEnum::OtherAtlas, track.premium ? "Icon_Gold2" : "Icon_Gold1");
        amount = std::to_string(card.Money);
        break;
    case CardEnum::TATTO:
        // The sample stands in for the icon, so the count and frame are cleared here and the
        // shared steps below, which would hide the sample again, are skipped. A tattoo on the free
        // track, or on a view with no sample, is drawn as an ordinary icon.
        if (track.premium && _tattoItem) {
            InitTatto(CardEnum::TATTO, card.TottaID);
            if (track.count) track.count->text.clear();
            SetShown(track.cardFrame, false);
            return;
        }
        sprite = RewardCardLook::ItemPicture(card);
        break;
    }
    // Has to come before the icon is set below: HideTattoo enables _highReward, and a card without
    // a picture must still be able to disable it.
    if (track.premium) HideTattoo();
    // Free gold is the one reward paid through a video, so the mark follows the card type and is
    // left alone by the premium track.
    if (!track.premium) SetShown(_adIcon.Get(), card.Type == CardEnum::BULLION);
    SetShown(track.cardFrame, frame);
    if (track.count) track.count->text = amount;
    if (!track.icon) return;
    // With no picture the icon is disabled, so the previous level's sprite does not stay in view.
    track.icon->SetEnabled(sprite != nullptr);
    if (sprite) RewardCardLook::FitIcon(*track.icon, sprite, IconWidth, card.Type == CardEnum::WEAPON);
}

void LevelPermit::InitTatto(CardEnum cardType, int tID)
{
    _cardType = cardType;
    _tattoID = tID == -1 ? GetRewardCommon::Instance().GetARandomTattoCardID() : tID;
    // The sample is shown in place of this icon; HideTattoo turns it back on.
    if (_highReward) _highReward->SetEnabled(false);
    RewardCardLook::ShowTattooSample(_tattoItem.Get(), true, _tattoID, 0);
}

void LevelPermit::HideTattoo()
{
    RewardCardLook::ShowTattooSample(_tattoItem.Get(), false, 0, 0);
    if (_highReward) _highReward->SetEnabled(true);
}

void LevelPermit::MarkClaimed(bool premium)
{
    // The save and the row's buttons change together, so a claim needs no Fresh afterwards.
    SaveData& save = SaveData::Instance();
    SetFlag(premium ? save.IsGetHighReward : save.IsGetFreeReward, _levelID);
    if (premium)
        ShowClaimState(_highButtonOpen.Get(), _highButtonClose.Get(), false);
    else
        ShowClaimState(_freeButtonOpen.Get(), _freeButtonClose.Get(), false);
}

void LevelPermit::QueueCard(const std::shared_ptr<RewardCardItem>& card)
{
    // The card and both flags are set before the panel is pushed, so they are in place when it
    // opens.
    MediumManager* medium = MediumManager::Instance();
    medium->RewardCardList.push_back(card);
    medium->isJustOpenCard = false;
    medium->isRewardShowOpen = true;
    UIManager::Instance()->PushPanel(UIPanelType::UIGetRewardPanel);
}

void LevelPermit::FreeButtonClick()
{
    // A null reward means the row is locked or not yet filled. Checking the claim again makes a
    // second click on a paid reward do nothing.
    if (!_rewardF || !Claimable(false)) return;
    AudioManager::Instance()->PlaySound(AudioType::click);
    switch (_rewardF->Type) {
    case CardEnum::MONEY:
        // Recorded before the payment, so Claimable is already false while the money is being
        // added.
        MarkClaimed(false);
        GameManager::Instance()->ChangePlayerMoney(_rewardF->Money, 2);
        return;
    case CardEnum::BULLION: {
        // Marked and paid only when the video's reward arrives.
        MediumManager* medium = MediumManager::Instance();
        // The amount, level and buttons must be in place before ShowVideo starts. No claim is
        // marked here, so the reward stays claimable if the video pays nothing.
        medium->PermitGoldCount = _rewardF->Money;
        medium->PermitLevelIndex = _levelID;
        medium->PermitOpenBtn = _freeButtonOpen;
        medium->PermitCloseBtn = _freeButtonClose;
        medium->WhitchAds = GoldVideo;
        medium->ShowVideo();
        return;
    }
    default:
        MarkClaimed(false);
        QueueCard(_rewardF);
        return;
    }
}

void LevelPermit::HighButtonClick()
{
    if (!_rewardH || !Claimable(true)) return;
    AudioManager::Instance()->PlaySound(AudioType::click);
    // Premium gold is paid directly and not through a video, so one mark up front serves all kinds
    // of card.
    MarkClaimed(true);
    if (_rewardH->Type == CardEnum::MONEY)
        GameManager::Instance()->ChangePlayerMoney(_rewardH->Money, 2);
    else if (_rewardH->Type == CardEnum::BULLION)
        GameManager::Instance()->ChangePlayerGold(_rewardH->Money, 2);
    else
        QueueCard(_rewardH);
}

}  // namespace game
