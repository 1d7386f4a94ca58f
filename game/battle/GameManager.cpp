/*
 * Holds the state that outlives a single screen: the mode flags, the tournament's lists, the
 * battle reward still owed, and the player's money and gold. The start methods set the flags that
 * FightTipsPanel later reads, and the roster methods build the player, team-mates and opponents
 * from the save and the data tables. A hook installed in Awake copies the tournament and the owed
 * reward into the save before each write, but only once the matching restore method has run.
 * Currency changes go through ChangeCurrency, which edits the save's balance directly and
 * announces the result by event. Tips arrive as events and are passed on to UI panels through
 * static fields.
 */
#include "game/battle/GameManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Settings.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/AddMoneyTween.h"
#include "game/battle/ArenaTournamentStore.h"
#include "game/framework/core/CallBack.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/core/EventTypeEnum.h"
#include "game/framework/core/TransformExtensions.h"
#include "game/framework/data/GameEnum.h"
#include "game/framework/resources/AssetManager.h"
#include "game/framework/resources/SceneNodePool.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/save/SaveManager.h"
#include "game/framework/state/GetRewardCommon.h"
#include "game/framework/save/RewardCardItem.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/LightTipsPanel.h"
#include "game/framework/ui/PowerTipsPanel.h"
#include "game/framework/ui/TipsPanel.h"
#include "game/framework/ui/UIManager.h"
#include "game/framework/ui/UIPanelType.h"
#include "game/hud/SettingRules.h"
#include "game/menus/progression/UIMainPanel.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

namespace {
// Draws that repeat until they meet a suitable value give up after this many tries; the content makes it
// unreachable, so reaching it is logged as a fault.
constexpr int MaxDraws = 1000;

bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}
}  // namespace

// What tells the two currency changes apart.
struct GameManager::Currency
{
    // The members are pointers to members, so a single ChangeCurrency and StartBurst serve both
    // currencies by applying them to the save, this manager and the menu frame.
    int PlayerData::*balance;
    std::shared_ptr<engine::Template> GameManager::*burst;
    engine::Vector3 GameManager::*effectPosition;
    std::string_view refusalTip;
    engine::Ref<engine::Image> UIMainPanel::*icon;
    // Sent with FreshPlayerMoney, an event both currencies share: 1 for money, 2 for gold.
    int freshArgument;
};

void GameManager::Awake()
{
    MonoSingleton::Awake();
    // Drawn once here, so the matchmaking waits that read MatchTime use the same length until
    // something assigns it again.
    MatchTime = engine::Random::Range(1.0f, 3.0f);
    ApplyScreenSettings();
    save = &SaveData::Instance();
    addMoneyTween = AssetManager::LoadAssetsFormResource<engine::Template>("Prefabs/Item/AddMoneyTweenItem");
    addGoldTween = AssetManager::LoadAssetsFormResource<engine::Template>("Prefabs/Item/AddGoldTweenItem");
    EventCenter::AddListener(EventTypeEnum::ShowTips, CallBack<std::string>(this, &GameManager::ShowTips));
    EventCenter::AddListener(EventTypeEnum::ShowPowerTips, CallBack<int>(this, &GameManager::ShowPowerTips));
    EventCenter::AddListener(
        EventTypeEnum::ShowNotEnoughTips,
        CallBack<engine::Vector3, engine::Vector2, engine::Transform*>(this, &GameManager::ShowNotEnoughTips));
    RankAddPoint = 0;
    IsUnlessZombie = false;
    // Records which manager installed the save hook. The hook captures this, so OnDestroy has to
    // take it away again, and must not remove one that a later manager has put in its place.
    tournamentSaver = this;
    SaveManager::SetBeforeSave([this](SaveData& data) {
        KeepTournament(data);
        KeepBattleReward(data);
    });
}

void GameManager::RestoreTournament()
{
    // Works once per manager. The flag is set even when nothing is restored, because from then on
    // KeepTournament may overwrite the saved tournament with the current state.
    if (tournamentRestored) return;
    tournamentRestored = true;
    const std::shared_ptr<SaveArenaTournament> saved = SaveData::Instance().ArenaTournament;
    // A tournament already under way is not replaced by the saved one. Read fills this manager and
    // reports whether the record was usable.
    if (saved && !IsMatching && ArenaTournamentStore::Read(*saved, *this))
        engine::Log::Info("Arena: the tournament goes on in round " + std::to_string(RoundCount));
}

void GameManager::KeepTournament(SaveData& data) const
{
    // Until the restore has run, this manager's empty state would erase a tournament that is still
    // waiting in the save.
    if (tournamentRestored) data.ArenaTournament = ArenaTournamentStore::Write(*this);
}

void GameManager::RestoreBattleReward()
{
    if (battleRewardRestored) return;
    battleRewardRestored = true;
    const SaveData& data = SaveData::Instance();
    // Points are restored before the money check, since that check returns early and a save may
    // hold points without money. Points already earned in this run are kept instead of the saved
    // ones.
    if (data.PendingRankPoints > 0 && RankAddPoint == 0) RankAddPoint = data.PendingRankPoints;
    if (data.PendingBattleMoney <= 0 || PendingBattleMoney > 0) return;
    engine::Log::Info("The last battle's " + std::to_string(data.PendingBattleMoney) +
                      " money were not paid before the game closed; they are paid now");
    QueueBattleMoney(data.PendingBattleMoney);
}

// Replaces whatever reward cards were waiting with a single money card. The card's pointer is kept
// beside the amount, so that BattleMoneyPaid can recognise this very card when it is paid.
void GameManager::QueueBattleMoney(int money)
{
    MediumManager* medium = MediumManager::Instance();
    medium->IsStageFinishedOpCard = true;
    medium->RewardCardList.clear();
    auto card = std::make_shared<RewardCardItem>();
    card->Init(CardEnum::MONEY, money, true);
    battleMoneyCard = card;
    medium->RewardCardList.push_back(std::move(card));
    PendingBattleMoney = money;
}

void GameManager::BattleMoneyPaid(const std::set<std::shared_ptr<RewardCardItem>>& paid)
{
    // The set compares shared pointers, so it matches the card object and not its value: another
    // card worth the same 500 does not clear the debt. Until the match, PendingBattleMoney stays
    // set and is saved again.
    if (!battleMoneyCard || !paid.contains(battleMoneyCard)) return;
    battleMoneyCard.reset();
    PendingBattleMoney = 0;
}

// Before the restore, the run has not looked at what the save kept: leave it as it is.
void GameManager::KeepBattleReward(SaveData& data) const
{
    if (!battleRewardRestored) return;
    data.PendingBattleMoney = PendingBattleMoney;
    data.PendingRankPoints = RankAddPoint;
}

void GameManager::ApplyScreenSettings()
{
    SystemData& system = SaveData::Instance().SystemData;
    // The ranges are checked first, because the quality level and the picture preset are read from
    // these settings right after.
    SettingRules::CheckRanges(system);
    engine::QualitySettings::SetQualityLevel(system.IntPricture, true);
    // The size saved by an earlier start may be another window's (or the headless screen's): a desktop window
    // can change, so the resolution follows the window and the save keeps its latest size.
    system.Width = engine::Screen::GetWindowWidth();
    system.Height = engine::Screen::GetWindowHeight();
    const std::optional<SettingRules::PicturePreset> preset = SettingRules::PresetOf(system.PrictureMass);
    // Without a preset for the saved value, the resolution scale is left as it was.
    if (!preset) return;
    engine::Screen::SetResolutionScale(preset->startUpFactor, true);
}

// The developer key that unlocks every skill works only in developer builds.
void GameManager::Update()
{
    if (!engine::Input::GetKeyDown(engine::KeyCode::S)) return;
    if (!engine::Settings::Current().GetBool("DeveloperMode", false)) return;
    DeveloperUnlockSkills();
}

// Adds the skills that are missing and leaves the entries of those already owned untouched, so
// existing progress is not reset. The dictionary is created first if the save has none.
void GameManager::DeveloperUnlockSkills()
{
    SaveData& data = SaveData::Instance();
    data.RankBestLevel = 10;
    if (!data.SaveSkillDataDic) data.SaveSkillDataDic.emplace();
    for (const auto& skill : MediumManager::Instance()->GetSkillDatas())
        if (skill && !data.SaveSkillDataDic->contains(skill->ID))
            data.SaveSkillDataDic->emplace(skill->ID, std::make_shared<SaveSkillData>(0, 1));
}

void GameManager::OnApplicationFocus(bool /*focus*/) {}

void GameManager::OnDestroy()
{
    MonoSingleton::OnDestroy();
    // Clearing is conditional: if another manager has installed its hook since, removing it would
    // stop that one's tournament and reward from being saved.
    if (tournamentSaver == this) {
        SaveManager::SetBeforeSave({});
        tournamentSaver = nullptr;
    }
    // Removal must name the same event, object and method as the registration in Awake.
    EventCenter::RemoveListener(EventTypeEnum::ShowTips, CallBack<std::string>(this, &GameManager::ShowTips));
    EventCenter::RemoveListener(EventTypeEnum::ShowPowerTips, CallBack<int>(this, &GameManager::ShowPowerTips));
    EventCenter::RemoveListener(
        EventTypeEnum::ShowNotEnoughTips,
        CallBack<engine::Vector3, engine::Vector2, engine::Transform*>(this, &GameManager::ShowNotEnoughTips));
}

// Opens a new tournament at round 1 and empties the lists of the previous one. IsMatching is what
// FightTipsPanel tests to see that the entry has been paid, so it stays true through the later
// rounds.
void GameManager::MatchStart()
{
    IsStageMode = false;
    IsChickenMode = false;
    IsTaskMode = false;
    IsFinished = false;
    IsMatching = true;
    ArenaRoundInPlay = false;
    RoundCount = 1;
    OneSportPlayerList.clear();
    TwoSportPlayerList.clear();
    ThreeSportPlayerList.clear();
    FinalSportPlayerList.clear();
    OneLightList.clear();
    TwoLightList.clear();
    ThreeLightList.clear();
    MatchRewardList.clear();
}

void GameManager::SetUpOneOnOne()
{
    SaveData::Instance().GameEnum = static_cast<int>(GameEnum::MATCH_MODE);
    // Its own goal and clock: the values a death match left behind (999 kills) would never end it.
    MatchKillTotalCount = OneOnOneKillGoal;
    MatchTimer = OneOnOneMinutes;
    MatchSeconds = 0;
    // The two records are reused from round to round, so the last round's score and deaths must
    // go. Either may be absent and is then skipped.
    for (SportPlayerInfo* record : {FightPlayerInfo.get(), PlayerPlayerInfo.get()})
        if (record) {
            record->Score = 0;
            record->Died = 0;
        }
}

// IsRankMatching makes FightTipsPanel take the ranked path and skip the arena fee; clearing
// IsMatching leaves any tournament state.
void GameManager::RankMatchStart()
{
    IsChickenMode = false;
    IsStageMode = false;
    IsMatching = false;
    IsFinished = false;
    IsRankMatching = true;
    OneSportPlayerList.clear();
}

void GameManager::ChickenModeStart()
{
    IsRankMatching = false;
    IsMatching = false;
    IsTaskMode = false;
    IsFinished = false;
    IsStageMode = false;
    IsChickenMode = true;
}

void GameManager::InitGameState()
{
    StarCount = 0;
    IsStart = false;
}

// Builds two sides of five. The player has UID 1000, the team-mates 1001 to 1004 and the opponents
// 2000 to 2004, so a UID also tells the side.
void GameManager::SetRankMatchPlayersInfos()
{
    const SaveData& data = SaveData::Instance();
    const int rankLevel = data.RankLevel;
    const int rankPoint = data.RankPoint;
    // The name list must be emptied before any participant is made: GeneratedName and TakeRival
    // add to it and draw again on a name it contains.
    SportPlayersNameList.clear();
    OneSportPlayerList.clear();
    TwoSportPlayerList.clear();
    OneSportPlayerList.push_back(MakePlayerRecord(rankPoint));
    for (int i = 1; i < 5; ++i)
        OneSportPlayerList.push_back(MakeTeamMate(1000 + i, rankLevel, rankPoint));
    for (int i = 0; i < 5; ++i)
        TwoSportPlayerList.push_back(MakeOpponent(2000 + i, rankLevel));
}

std::shared_ptr<SportPlayerInfo> GameManager::MakePlayerRecord(int rankPoint) const
{
    const PlayerData& player = SaveData::Instance().PlayerData;
    auto info = std::make_shared<SportPlayerInfo>();
    info->UID = 1000;
    info->Score = 0;
    info->Name = player.PlayerName;
    info->Avatar = player.PlayerAvatar;
    // The weapon is matched by ID, and null rows of the gun table are passed over.
    for (const auto& gun : MediumManager::Instance()->GetGunDatas())
        if (gun && gun->ID == player.MainWeapon) {
            info->GunData = gun;
            break;
        }
    // The record is still returned, so whoever reads the roster can meet a null GunData.
    if (!info->GunData)
        engine::Log::Error("The player's main weapon " + std::to_string(player.MainWeapon) +
                           " has no row in the gun table; the roster shows the player without a gun");
    info->Level = player.PlayerLevel;
    info->RankPoint = rankPoint;
    info->Country = player.PlayerFlag;
    info->IsPlayer = true;
    info->IsWin = true;
    return info;
}

std::shared_ptr<SportPlayerInfo> GameManager::MakeTeamMate(int uid, int rankLevel, int rankPoint)
{
    auto info = std::make_shared<SportPlayerInfo>();
    info->UID = uid;
    info->Score = 0;
    info->Name = GeneratedName();
    info->IsBadGuy = false;
    info->Avatar = engine::Random::Range(1, 25);
    info->Country = engine::Random::Range(1, 43);
    info->GunData = RandomOwnedGunWithIcon();
    // Set before SetBotStats, which raises a negative result to 0: with 2 points and a draw of -5,
    // the -3 becomes 0.
    info->RankPoint = rankPoint + engine::Random::Range(-5, 5);
    SetBotStats(*info, rankLevel, rankPoint);
    return info;
}

// Uses the ranked points from the save for the stats. The gun and stats are set the same way for
// rivals and generated opponents; only the identity differs.
std::shared_ptr<SportPlayerInfo> GameManager::MakeOpponent(int uid, int rankLevel)
{
    auto info = std::make_shared<SportPlayerInfo>();
    info->UID = uid;
    info->Score = 0;
    // About three times in ten a rival is tried. The short circuit means TakeRival, which reserves
    // a name, runs only after a successful roll; if it fails, the same branch supplies a generated
    // identity.
    if (!(engine::Random::Value() < 0.3f) || !TakeRival(*info)) {
        info->Name = GeneratedName();
        info->IsBadGuy = false;
        info->Avatar = engine::Random::Range(1, 25);
        info->Country = engine::Random::Range(1, 43);
    }
    info->GunData = RandomOwnedGunWithIcon();
    SetBotStats(*info, rankLevel, SaveData::Instance().RankPoint);
    return info;
}

// False (after an error line) when no rival is free, so that the caller makes a generated opponent instead.
bool GameManager::TakeRival(SportPlayerInfo& info)
{
    SaveData& data = SaveData::Instance();
    // An empty list gets one attempt at filling, then is tested again, because the draw below
    // needs at least one entry.
    if (!data.BadGuysList || data.BadGuysList->empty()) MediumManager::Instance()->SetBadGuys();
    if (!data.BadGuysList || data.BadGuysList->empty()) {
        engine::Log::Error("The rival list is still empty after SetBadGuys; a generated opponent is used");
        return false;
    }
    const std::vector<std::string>& rivals = *data.BadGuysList;
    for (int tries = 0; tries < MaxDraws; ++tries) {
        // The result indexes the list directly, so the upper bound of the draw has to be
        // exclusive.
        const int a = engine::Random::Range(0, static_cast<int>(rivals.size()));
        if (Contains(SportPlayersNameList, rivals[a])) continue;
        // The name is reserved as soon as it is chosen, so no later draw in this roster gives the
        // same rival. The record is written only from here on, and a false return leaves it
        // untouched.
        SportPlayersNameList.push_back(rivals[a]);
        info.Name = rivals[a];
        info.IsBadGuy = true;
        const auto& avatars = data.BadGuysAvater;
        const auto& countries = data.BadGuysCountry;
        // The avatar and country lists run parallel to the names but may be missing or shorter;
        // the index is checked against each, with 1 as the substitute.
        info.Avatar = avatars && a < static_cast<int>(avatars->size()) ? (*avatars)[a] : 1;
        info.Country = countries && a < static_cast<int>(countries->size()) ? (*countries)[a] : 1;
        return true;
    }
    engine::Log::Error("No rival of the list is free for this match; a generated opponent is used");
    return false;
}

// Strength follows the player's rank. At level 8 with 300 points, health is 10 * (8 / 4) + 10 + 30
// = 60 and damage is 80 + 30 = 110.
void GameManager::SetBotStats(SportPlayerInfo& info, int rankLevel, int rankPoint) const
{
    const int R = rankLevel;
    const float P = static_cast<float>(rankPoint);
    info.Level = engine::Random::Range(1, 5) + 5 * R - 5;
    // The division is on integers, so this part of health rises in steps of 10 at every fourth
    // level: 10 at levels 1 to 3, 20 at 4 to 7.
    info.Health = static_cast<float>(10 * (R / 4) + 10) + 0.1f * P;
    info.Damage = static_cast<float>(10 * R) + 0.1f * P;
    info.Accurate = 5.0f - static_cast<float>(R) / 30.0f;
    info.SkillRange = 0.2f + 0.05f * static_cast<float>(R);
    info.coverRange = 0.2f + 0.02f * static_cast<float>(R);
    // The two limits are tied together: the skill count must not exceed the rows it is drawn from,
    // or DrawSkillIds could not find enough distinct ones. Level 3 gives one or two skills from 2
    // rows, level 8 up to three from 3 rows, and above level 20 there are 8 rows.
    const int count = engine::Random::Range(1, R > 5 ? 4 : R / 3 + 2);
    info.SkillList = DrawSkillIds(count, R > 20 ? 8 : R / 3 + 1);
    if (info.RankPoint < 0) info.RankPoint = 0;
}

std::string GameManager::GeneratedName()
{
    // Roughly three in ten participants are called "Player". That name is not recorded, so it may
    // occur several times in one match.
    if (!(engine::Random::Value() < 0.7f)) return "Player";
    const MediumManager* medium = MediumManager::Instance();
    std::string name = medium->GetARandomName();
    // Counting starts at 1 because the first draw was made above. At the limit the repeated name
    // is accepted, so a small name pool cannot hang the game.
    for (int tries = 1; Contains(SportPlayersNameList, name); ++tries) {
        if (tries >= MaxDraws) {
            engine::Log::Error("No unused player name found for this match; \"" + name + "\" is given twice");
            break;
        }
        name = medium->GetARandomName();
    }
    SportPlayersNameList.push_back(name);
    return name;
}

// Draws among the player's own guns until one has a sprite. The result is null only when no gun
// was drawn at all; after the last try it may be a gun without an icon.
std::shared_ptr<GunData> GameManager::RandomOwnedGunWithIcon() const
{
    const MediumManager* medium = MediumManager::Instance();
    const GetRewardCommon& rewards = GetRewardCommon::Instance();
    std::shared_ptr<GunData> gun;
    for (int tries = 0; tries < MaxDraws; ++tries) {
        gun = rewards.GetARandomAlreadyHasGunData();
        // No further draw is made, since a null here is taken to mean that the player owns
        // nothing.
        if (!gun) {
            engine::Log::Error("The player owns no gun; the participant gets none");
            return nullptr;
        }
        if (medium->GetGunSprite(gun->GunName)) return gun;
    }
    engine::Log::Error("No owned gun has an icon; the participant gets a gun without one");
    return gun;
}

// Picks distinct skill IDs from the first rows of the skill table. The list is never null, but it
// is shorter than count when the tries run out, and empty for a count of 0.
std::shared_ptr<std::vector<int>> GameManager::DrawSkillIds(int count, int rows) const
{
    const auto& skills = MediumManager::Instance()->GetSkillDatas();
    auto ids = std::make_shared<std::vector<int>>();
    int tries = 0;
    while (static_cast<int>(ids->size()) < count) {
        // One counter covers both duplicates and missing rows, so the continue below cannot turn
        // into an endless loop.
        if (++tries > MaxDraws) {
            engine::Log::Error("Too few skill rows for " + std::to_string(count) + " distinct skills; the bot gets " +
                               std::to_string(ids->size()));
            break;
        }
        const int row = engine::Random::Range(0, rows);
        // The rows argument comes from rank or from the save and is not tied to the table's size,
        // so each row is checked before use.
        if (row < 0 || row >= static_cast<int>(skills.size()) || !skills[row]) {
            engine::Log::Error("The skill table has no row " + std::to_string(row) + "; the draw is skipped");
            continue;
        }
        const int id = skills[row]->ID;
        // Distinctness is judged by ID and not by row.
        if (std::find(ids->begin(), ids->end(), id) == ids->end()) ids->push_back(id);
    }
    return ids;
}

// Makes a battle royale participant whose strength follows the player's own equipment instead of
// rank points, so it does not go through SetBotStats. It does not clear the name list, so names
// stay distinct across repeated calls.
std::shared_ptr<SportPlayerInfo> GameManager::GetASportPlayerInfo(int UID)
{
    engine::Log::Info("获取吃鸡模式玩家信息");
    const SaveData& data = SaveData::Instance();
    const MediumManager* medium = MediumManager::Instance();
    const int R = data.RankLevel;
    auto info = std::make_shared<SportPlayerInfo>();
    info->UID = UID;
    info->Score = 0;
    info->Name = GeneratedName();
    info->IsBadGuy = false;
    info->Avatar = engine::Random::Range(1, 25);
    info->Country = engine::Random::Range(1, 43);
    info->GunData = RandomOwnedGunWithIcon();
    info->Level = engine::Random::Range(1, 5) + 5 * R - 5;
    // Half the player's final health and two fifths of the main weapon's firepower: 200 health
    // gives 100, 50 firepower gives 20.
    info->Health = 0.5f * medium->GetPlayerFinalPropValue().health;
    info->Damage = 0.4f * medium->GetGunFinalPropValueByID(data.PlayerData.MainWeapon).firepower;
    info->Accurate = 3.5f - static_cast<float>(R) / 30.0f;
    // The participant gets as many skills as the player has selected. A missing list counts as 0,
    // and then no skill is drawn.
    const int selected =
        data.PlayerData.PlayerSelectSkill ? static_cast<int>(data.PlayerData.PlayerSelectSkill->size()) : 0;
    // Only the number of owned skills is used, as the count of table rows to draw from; which
    // skills are owned is not looked up.
    const int owned = data.SaveSkillDataDic ? static_cast<int>(data.SaveSkillDataDic->size()) : 0;
    info->SkillList = DrawSkillIds(selected, owned);
    info->coverRange = 0.5f;
    engine::Log::Info("获取信息完成");
    return info;
}

// A negative value spends and returns false, with nothing taken, if the balance is short. The
// count sets the number of items in the credit's burst and has no effect on a spend.
bool GameManager::ChangePlayerMoney(int value, int count)
{
    return ChangeCurrency(Currency{&PlayerData::PlayerMoney, &GameManager::addMoneyTween,
                                   &GameManager::moneyEffectPosition, "1157", &UIMainPanel::image_Money, 1},
                          value, count);
}

bool GameManager::ChangePlayerGold(int value, int count)
{
    return ChangeCurrency(Currency{&PlayerData::PlayerGold, &GameManager::addGoldTween,
                                   &GameManager::goldEffectPosition, "1154", &UIMainPanel::image_Gold, 2},
                          value, count);
}

bool GameManager::ChangeCurrency(const Currency& currency, int value, int count)
{
    // A reference into the save itself, so the assignments below change the stored balance without
    // a copy back.
    int& balance = SaveData::Instance().PlayerData.*currency.balance;
    // Zero counts as a credit: it succeeds, and still plays the burst and sends the refresh event.
    if (value >= 0) {
        StartBurst(currency, count);
        // A credit that would pass the largest balance stops there instead of wrapping round to a debt.
        balance = static_cast<int>(std::min<std::int64_t>(std::int64_t{balance} + value, INT_MAX));
        EventCenter::Broadcast<int>(EventTypeEnum::FreshPlayerMoney, currency.freshArgument);
        return true;
    }
    // Compared in 64 bits: the negation of the most negative int does not fit an int.
    if (static_cast<std::int64_t>(balance) < -static_cast<std::int64_t>(value)) {
        // The tip is sent before the counter is looked up, so the player learns of the refusal
        // even where no menu frame exists.
        EventCenter::Broadcast<std::string>(EventTypeEnum::ShowTips, std::string(currency.refusalTip));
        UIMainPanel* frame = UIMainPanel::Instance.Get();
        engine::Image* icon = frame ? (frame->*currency.icon).Get() : nullptr;
        // The icon's parent is the whole counter, which is what gets marked.
        engine::Transform* counter = icon ? icon->GetTransform()->GetParent() : nullptr;
        if (!counter) {
            engine::Log::Error("No menu frame counter to mark as short; only the tip is shown");
            return false;
        }
        // A counter without a rectangle transform is still marked, with a default size.
        const auto* rect = dynamic_cast<const engine::RectTransform*>(counter);
        const engine::Vector2 size = rect ? rect->GetRect().Size() : engine::Vector2();
        EventCenter::Broadcast<engine::Vector3, engine::Vector2, engine::Transform*>(
            EventTypeEnum::ShowNotEnoughTips, counter->GetPosition(), size, counter);
        return false;
    }
    // The check above guarantees that the balance covers the amount, so the result cannot fall
    // below 0.
    balance += value;
    EventCenter::Broadcast<int>(EventTypeEnum::FreshPlayerMoney, currency.freshArgument);
    return true;
}

void GameManager::StartBurst(const Currency& currency, int count)
{
    // A reference to this currency's own field, so that resetting it below changes the manager and
    // not a copy.
    engine::Vector3& remembered = this->*currency.effectPosition;
    const std::shared_ptr<engine::Template>& original = this->*currency.burst;
    UIMainPanel* frame = UIMainPanel::Instance.Get();
    engine::Transform* layer = frame ? frame->EffectCanvasTransform() : nullptr;
    if (!original || !layer) {
        engine::Log::Error(std::string(original ? "No menu frame effect layer" : "No fly-in template") +
                           " for a currency burst; the credit shows no burst");
        // The position is meant for one burst. It is dropped here too, or the next credit would
        // start from an outdated place.
        remembered = engine::Vector3();
        return;
    }
    engine::SceneObject* burst = SceneNodePool::Instance()->CreateObject(original.get(), layer);
    // The pool wakes a copy before it can be armed: put it to sleep, arm it, and wake it again.
    burst->SetActive(false);
    if (auto* tween = burst->GetComponent<AddMoneyTween>())
        tween->itemCount = count;
    else
        engine::Log::Error("The burst '" + burst->GetName() + "' has no AddMoneyTween; it flies nothing");
    // The pooled copy may carry its last placement, so its local transform is reset before it
    // wakes; the world position is set afterwards, as the reset would undo it.
    TransformExtensions::InitTransformLocal(burst->GetTransform());
    burst->SetActive(true);
    engine::EventSystem* events = engine::EventSystem::GetCurrent();
    engine::SceneObject* selected = events ? events->GetCurrentSelectedGameObject() : nullptr;
    // A remembered position takes precedence over the selected UI object, and the zero vector
    // means none is remembered. With neither, the burst is placed at the zero vector.
    if (selected && remembered == engine::Vector3()) {
        burst->GetTransform()->SetPosition(selected->GetTransform()->GetPosition());
    } else {
        burst->GetTransform()->SetPosition(remembered);
        // Used up by this burst, so the next one falls back to the selected object unless a new
        // position is set.
        remembered = engine::Vector3();
    }
}

// The key is stored before the push, so that the panel finds it when it opens. The field is static
// and holds one key, so a later tip overwrites it.
void GameManager::ShowTips(std::string key)
{
    TipsPanel::tipsStr = std::move(key);
    UIManager::Instance()->PushTips(UIPanelType::TipsPanel, nullptr, false);
}

void GameManager::ShowPowerTips(int power)
{
    PowerTipsPanel::tipsPower = power;
    UIManager::Instance()->PushTips(UIPanelType::PowerTipsPanel, nullptr, false);
}

// Position and size are handed over in static fields and must be set before the push. The counter
// is passed as the parent for the panel, unlike the other two tips, which pass none.
void GameManager::ShowNotEnoughTips(engine::Vector3 position, engine::Vector2 size, engine::Transform* parent)
{
    LightTipsPanel::ShowPosition = position;
    LightTipsPanel::sizeDelta = size;
    UIManager::Instance()->PushTips(UIPanelType::LightTipsPanel, parent, false);
}

}  // namespace game
