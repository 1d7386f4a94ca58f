// The arena's flow: the challenge, the tournament's start, the return after a round and the pay-out.
#include "game/menus/progression/UIFightPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/FightTipsPanel.h"
#include "game/battle/GameManager.h"
#include "game/battle/SportPlayerInfo.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/core/CallBack.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/save/RewardCardItem.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/GetRewardCommon.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/BindClick.h"
#include "game/framework/ui/ChildComponents.h"
#include "game/framework/ui/PanelLook.h"
#include "game/framework/ui/ShowObject.h"
#include "game/framework/ui/UIManager.h"
#include "game/menus/progression/UIMainPanel.h"

#include <algorithm>
#include <functional>
#include <string>

namespace game {

namespace {
void ShowTip(const char* key) { EventCenter::Broadcast<std::string>(EventTypeEnum::ShowTips, std::string(key)); }

// Null comes back both for a missing parent and for a name that is not found, so the caller has
// one case to handle.
engine::Transform* Child(const engine::Ref<engine::SceneObject>& parent, const char* name)
{
    return parent ? parent->GetTransform()->Find(name) : nullptr;
}
}  // namespace

void UIFightPanel::Start() { SetUp(); }

// InitSetList has to come before ShowLook and the settling, since both work on the objects it
// looks up. The fee look is the default, and settling a running tournament replaces it.
void UIFightPanel::SetUp()
{
    if (setUp) return;
    setUp = true;
    BindClick(btn_Chalange, this, std::mem_fn(&UIFightPanel::ChalangeStart));
    BindClick(btn_NextRound, this, std::mem_fn(&UIFightPanel::OfferNextRound));
    InitSetList();
    EventCenter::AddListener(EventTypeEnum::StartToMatch, CallBack<>(this, &UIFightPanel::StartToMatch));
    listening = true;
    ShowLook(Look::Fee);
    // Back from a battle the battle's own reward card may be shown over the arena first.
    if (UIManager::Instance()->GetTopObj() == this)
        FreshCurrentMatchInfo();
    else
        settlePending = true;
}

void UIFightPanel::Update()
{
    // Checked every frame because the flags and the tips panel are changed from elsewhere.
    if (engine::Button* button = btn_NextRound.Get()) button->GetSceneObject()->SetActive(RoundWaitsUnoffered());
}

// True while a tournament is on, no round is being played and the match-start panel is not up. A
// tips panel that does not exist yet counts as not shown.
bool UIFightPanel::RoundWaitsUnoffered()
{
    const GameManager* game = GameManager::Instance();
    if (!game->IsMatching || game->IsFinished || game->ArenaRoundInPlay) return false;
    const auto* tips = dynamic_cast<const FightTipsPanel*>(UIManager::Instance()->GetUI(UIPanelType::FightTipsPanel));
    return !tips || !tips->IsShown();
}

void UIFightPanel::OfferNextRound()
{
    // The button shows the state of the last Update, so the condition is tested again before a
    // second tips panel could be pushed.
    if (!RoundWaitsUnoffered()) return;
    AudioManager::Instance()->PlaySound(AudioType::click);
    UIManager::Instance()->PushTips(UIPanelType::FightTipsPanel, nullptr, false);
}

void UIFightPanel::OnResume()
{
    if (!settlePending) return;
    settlePending = false;
    FreshCurrentMatchInfo();
}

void UIFightPanel::OnDestroy()
{
    if (listening)
        EventCenter::RemoveListener(EventTypeEnum::StartToMatch, CallBack<>(this, &UIFightPanel::StartToMatch));
}

// The children named "1", "2" and "3" fill indexes 0 to 2, so round 1 is column 0. The button's
// three contents are found by name too, and a missing one leaves its Ref empty.
void UIFightPanel::InitSetList()
{
    static constexpr const char* Names[] = {"1", "2", "3"};
    for (std::size_t i = 0; i < 3; ++i) {
        _columns[i] = ChildrenWith<FightItem>(Child(_vsParent, Names[i]));
        _lines[i] = ChildrenWith<LineLightCtrl>(Child(_lineParent, Names[i]));
    }
    _rewardSlots = ChildrenWith<FightRewardItem>(_gridPool);
    if (engine::Button* button = btn_Chalange.Get()) {
        const auto content = [button](const char* name) -> engine::SceneObject* {
            engine::Transform* found = button->GetTransform()->Find(name);
            return found ? found->GetSceneObject() : nullptr;
        };
        _moneyContent = content("MoneyContent");
        _cancelContent = content("CancelContent");
        _getContent = content("GetContent");
    }
}

void UIFightPanel::OnEnter()
{
    PanelLook::Show(*this, canvasGroup);
    SetBgEffect(GetSceneObject(), 1.0f, 0.0f, true);
    const int level = SaveData::Instance().MatchLevel;
    if (engine::Text* text = _matchLevel.Get()) text->text = std::to_string(level);
    if (engine::Text* text = _chalangeMoney.Get()) text->text = std::to_string(level * FeePerLevel);
    // Opened again during a tournament whose round waits: that round is offered again.
    const GameManager* game = GameManager::Instance();
    // On a first entry that comes before Start, setUp is still false and SetUp does the offering
    // itself; without this test the tips panel could be pushed twice.
    if (setUp && game->IsMatching && !game->IsFinished && !game->ArenaRoundInPlay)
        UIManager::Instance()->PushTips(UIPanelType::FightTipsPanel, nullptr, false);
}

// IsMatching is left as it is here: the broadcast takes the waiting round off the screen, and
// OnEnter can offer it again later.
void UIFightPanel::OnExit()
{
    PanelLook::Hide(*this, canvasGroup, 0.0f, false);
    // The round's match-start panel does not stay over the other menus.
    if (GameManager::Instance()->IsMatching) EventCenter::Broadcast<>(EventTypeEnum::CancelMatch);
}

void UIFightPanel::ShowLook(Look look)
{
    ShowObject(_moneyContent, look == Look::Fee);
    ShowObject(_cancelContent, look == Look::Cancel);
    ShowObject(_getContent, look == Look::Collect);
}

// One button with three meanings, chosen by the flags: during a tournament it gives up, after a
// finished one it collects, and otherwise it checks the fee and offers round 1. IsMatching is
// tested first, so a running tournament takes precedence over IsFinished.
void UIFightPanel::ChalangeStart()
{
    GameManager* game = GameManager::Instance();
    if (game->IsMatching) {
        game->IsMatching = false;
        EventCenter::Broadcast<>(EventTypeEnum::CancelMatch);
        // Giving up still pays for rounds already won: in round 2, GetReward hands over one item.
        // With no rewards drawn there is nothing to pay and the button goes back to the fee.
        if (!game->MatchRewardList.empty()) {
            game->IsFinished = true;
            ShowLook(Look::Collect);
            GetReward();
        } else {
            ShowLook(Look::Fee);
        }
        GreyPlayerCard();
        ShowTip("1159");
        return;
    }
    if (game->IsFinished) {
        GetReward();
        return;
    }
    // The fee grows with the level: level 3 needs three times FeePerLevel. This is a check;
    // PlayerMoney is not reduced in this method.
    const int fee = SaveData::Instance().MatchLevel * FeePerLevel;
    if (SaveData::Instance().PlayerData.PlayerMoney < fee) {
        ShowTip("1157");
        // The second tip is placed on the money display, using its position and size. If the main
        // panel or the image is not there, it is skipped and the sound still plays.
        if (UIMainPanel* frame = UIMainPanel::Instance.Get())
            if (engine::Image* money = frame->image_Money.Get())
                if (auto* holder = dynamic_cast<engine::RectTransform*>(money->GetTransform()->GetParent()))
                    EventCenter::Broadcast<engine::Vector3, engine::Vector2, engine::Transform*>(
                        EventTypeEnum::ShowNotEnoughTips, holder->GetPosition(),
                        engine::Vector2{holder->GetRect().width, holder->GetRect().height}, holder);
        AudioManager::Instance()->PlaySound(AudioType::wrong);
        return;
    }
    AudioManager::Instance()->PlaySound(AudioType::click);
    // Rewards are counted as RoundCount - 1, so starting at 1 means nothing has been won yet. The
    // entrants are drawn later, when StartToMatch arrives.
    game->RoundCount = 1;
    UIManager::Instance()->PushTips(UIPanelType::FightTipsPanel, nullptr, false);
}

// Sets up a whole tournament: the reward slots are locked, PlayersInit replaces the entrants and
// GetAllMatchReward draws the items that GetReward later pays from.
void UIFightPanel::StartToMatch()
{
    ShowLook(Look::Cancel);
    GameManager::Instance()->MatchStart();
    for (const engine::Ref<FightRewardItem>& slot : _rewardSlots)
        if (FightRewardItem* item = slot.Get()) item->ShowLock();
    PlayersInit();
    GetAllMatchReward();
    if (engine::Text* text = _matchLevel.Get()) text->text = std::to_string(SaveData::Instance().MatchLevel);
}

// Health and damage come from the player's own final values, so an opponent grows with the
// player's upgrades. Accuracy is a separate value from the save.
void UIFightPanel::RefreshStats(SportPlayerInfo& info)
{
    const SaveData& save = SaveData::Instance();
    const MediumManager* medium = MediumManager::Instance();
    info.Health = medium->GetPlayerFinalPropValue().health;
    info.Damage = medium->GetGunFinalPropValueByID(save.PlayerData.MainWeapon).firepower;
    info.Accurate = save.FightEnemyAccurate;
}

std::shared_ptr<SportPlayerInfo> UIFightPanel::MakeOpponent()
{
    GameManager* game = GameManager::Instance();
    const SaveData& save = SaveData::Instance();
    auto info = std::make_shared<SportPlayerInfo>();
    info->Name = game->GeneratedName();
    info->Avatar = engine::Random::Range(1, 25);
    info->Country = engine::Random::Range(1, 43);
    // Each rank lifts the level by five: RankLevel 3 adds 10 to the draw.
    info->Level = engine::Random::Range(1, 5) + 5 * (save.RankLevel - 1);
    RefreshStats(*info);
    info->GunData = game->RandomOwnedGunWithIcon();
    const int selected =
        save.PlayerData.PlayerSelectSkill ? static_cast<int>(save.PlayerData.PlayerSelectSkill->size()) : 0;
    const int owned = save.SaveSkillDataDic ? static_cast<int>(save.SaveSkillDataDic->size()) : 0;
    // An opponent gets as many skills as the player has selected, but no more than there are
    // owned: 3 selected with 2 owned asks for 2.
    info->SkillList = game->DrawSkillIds(std::min(selected, owned), owned);
    info->IsPlayer = false;
    info->coverRange = 0.5f;
    return info;
}

void UIFightPanel::PlayersInit()
{
    GameManager* game = GameManager::Instance();
    const SaveData& save = SaveData::Instance();
    // At least two entrants are made even if the first column has no cards, so there is always one
    // opponent beside the player.
    const int entrants = std::max(static_cast<int>(_columns[0].size()), 2);
    _initPlayerIndex = engine::Random::Range(0, entrants);
    // This must come before the loop, as it empties the very list the loop fills.
    ClearFightInfo();
    for (int i = 0; i < entrants; ++i) {
        std::shared_ptr<SportPlayerInfo> entrant;
        if (i == _initPlayerIndex) {
            entrant = game->MakePlayerRecord(save.RankPoint);
            entrant->Level = save.PlayerData.PlayerLevel;
            // The skills are copied into a new list, so later changes to the record do not reach
            // the save.
            entrant->SkillList = std::make_shared<std::vector<int>>(
                save.PlayerData.PlayerSelectSkill ? *save.PlayerData.PlayerSelectSkill : std::vector<int>{});
        } else {
            entrant = MakeOpponent();
        }
        game->OneSportPlayerList.push_back(entrant);
    }
    ShowColumn(0, game->OneSportPlayerList, false);
    FollowPlayer(0, game->OneSportPlayerList);
    const int partner = Partner(_initPlayerIndex);
    // Partner can give an index past the last entrant; FightPlayerInfo is then null rather than
    // read out of range.
    game->FightPlayerInfo = partner < entrants ? game->OneSportPlayerList[static_cast<std::size_t>(partner)] : nullptr;
    game->PlayerPlayerInfo = game->OneSportPlayerList[static_cast<std::size_t>(_initPlayerIndex)];
}

// A draw may give nothing, so the list can be shorter than Rounds. Sorting by rising RadioValue
// fixes the order of payment: draws of 5, 1 and 3 become 1, 3, 5, and two won rounds pay 1 and 3.
void UIFightPanel::GetAllMatchReward()
{
    GameManager* game = GameManager::Instance();
    game->MatchRewardList.clear();
    for (int i = 0; i < Rounds; ++i)
        if (auto equip = GetRewardCommon::Instance().GetAMatchEquipData(nullptr))
            game->MatchRewardList.push_back(std::move(equip));
    std::stable_sort(game->MatchRewardList.begin(), game->MatchRewardList.end(),
                     [](const auto& a, const auto& b) { return a->RadioValue < b->RadioValue; });
    for (const auto& equip : game->MatchRewardList)
        engine::Log::Info(equip->ToString());
}

// Resets the shared entrant lists together with the lights and cards that show them. It runs
// before a new draw and again after the pay-out, so no card keeps an entrant of the old
// tournament.
void UIFightPanel::ClearFightInfo()
{
    GameManager* game = GameManager::Instance();
    game->SportPlayersNameList.clear();
    game->OneSportPlayerList.clear();
    game->TwoSportPlayerList.clear();
    game->ThreeSportPlayerList.clear();
    game->FinalSportPlayerList.clear();
    for (const auto& round : _lines)
        for (const engine::Ref<LineLightCtrl>& line : round)
            if (LineLightCtrl* item = line.Get()) item->CloseLight();
    for (const auto& column : _columns)
        for (const engine::Ref<FightItem>& card : column)
            if (FightItem* item = card.Get()) item->UnknownSet();
}

// Settles the arena from three flags. Without IsMatching there is nothing to do; a round neither
// in play nor finished is offered again; otherwise a round has just ended and is either paid out
// or followed by the next.
void UIFightPanel::FreshCurrentMatchInfo()
{
    GameManager* game = GameManager::Instance();
    if (!game->IsMatching) return;
    if (!game->ArenaRoundInPlay && !game->IsFinished) {
        OfferRoundAgain();
        return;
    }
    game->ArenaRoundInPlay = false;
    // PlayerIn is given the round just played, so it has to run before RoundCount is raised.
    PlayerIn(game->RoundCount, true);
    // With IsFinished already set, RoundCount is not raised, so a tournament that ends in round 3
    // pays for two rounds.
    if (game->IsFinished) {
        ShowTip("1145");
        // GetReward would clear IsFinished, but it is not called on this path, so the flag is
        // cleared here; left set, the next click would try to collect instead of starting.
        if (game->MatchRewardList.empty()) {
            ShowLook(Look::Fee);
            game->IsMatching = false;
            game->IsFinished = false;
            return;
        }
        ShowLook(Look::Collect);
        game->IsMatching = false;
        GetReward();
        return;
    }
    // After the last round RoundCount is Rounds + 1, so GetReward pays for all Rounds, as far as
    // the list reaches.
    game->RoundCount += 1;
    if (game->RoundCount <= Rounds) {
        ShowTip("1144");
        ShowLook(Look::Cancel);
        UIManager::Instance()->PushTips(UIPanelType::FightTipsPanel, nullptr, false);
        return;
    }
    ShowTip("1143");
    game->IsMatching = false;
    game->IsFinished = true;
    ShowLook(Look::Collect);
    GetReward();
}

// RoundCount stays the same, so the same round is offered; PlayerIn gets false here and true after
// a played round.
void UIFightPanel::OfferRoundAgain()
{
    PlayerIn(GameManager::Instance()->RoundCount, false);
    ShowLook(Look::Cancel);
    UIManager::Instance()->PushTips(UIPanelType::FightTipsPanel, nullptr, false);
}

void UIFightPanel::GetReward()
{
    engine::Log::Info("游戏结束，获取奖励");
    GameManager* game = GameManager::Instance();
    MediumManager* medium = MediumManager::Instance();
    game->IsFinished = false;
    game->ArenaRoundInPlay = false;
    ShowLook(Look::Fee);
    // RoundCount is the round reached, not the number won: 3 gives two items and 1 gives none. The
    // list size caps it, since fewer items than Rounds may have been drawn.
    const int won = std::min<int>(game->RoundCount - 1, static_cast<int>(game->MatchRewardList.size()));
    for (int k = 0; k < won; ++k) {
        auto card = std::make_shared<RewardCardItem>();
        card->Init(CardEnum::EQUIP, game->MatchRewardList[static_cast<std::size_t>(k)]);
        medium->RewardCardList.push_back(std::move(card));
        if (k < static_cast<int>(_rewardSlots.size()))
            if (FightRewardItem* slot = _rewardSlots[static_cast<std::size_t>(k)].Get()) slot->ShowReceived();
    }
    // The test is on the shared list, so cards queued earlier also open the panel, even when this
    // tournament won nothing.
    if (!medium->RewardCardList.empty()) {
        medium->isJustOpenCard = false;
        medium->isRewardShowOpen = true;
        UIManager::Instance()->PushPanel(UIPanelType::UIGetRewardPanel);
    }
    for (const engine::Ref<FightRewardItem>& slot : _rewardSlots)
        if (FightRewardItem* item = slot.Get()) item->ShowLock();
    ClearFightInfo();
}

}  // namespace game
