/*
 * Turns the arena bracket held by GameManager into a save record and back. The same entrant can
 * stand in several rounds through one shared pointer, so Write stores each entrant once and the
 * rounds hold indexes into that list. Read makes the entrants first and then puts the same object
 * back wherever its index appears, which keeps the sharing. Valid runs before Read changes
 * anything, so a rejected save leaves the game as it was.
 */
#include "game/battle/ArenaTournamentStore.h"

#include "engine/core/Log.h"
#include "game/battle/GameManager.h"
#include "game/battle/SportPlayerInfo.h"
#include "game/framework/save/SaveArenaTournament.h"
#include "game/framework/state/MediumManager.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace game {
namespace {

using Entrant = std::shared_ptr<SportPlayerInfo>;
constexpr int Rounds = 4;

// Member pointers let Write read the lists and Read fill them from one table. The order is also
// the order in the save, so moving an entry would put saved rounds into the wrong lists.
std::array<std::vector<Entrant> GameManager::*, Rounds> RoundLists()
{
    return {&GameManager::OneSportPlayerList, &GameManager::TwoSportPlayerList, &GameManager::ThreeSportPlayerList,
            &GameManager::FinalSportPlayerList};
}

// One fewer than the rounds: the final has no list of results.
std::array<std::vector<bool> GameManager::*, Rounds - 1> ResultLists()
{
    return {&GameManager::OneLightList, &GameManager::TwoLightList, &GameManager::ThreeLightList};
}

// The members the bracket's record and the saved entrant both carry, under the same names.
template <class From, class To>
void CopyCommon(const From& from, To& to)
{
    // Serves both directions, so a member added here is saved and restored alike.
    to.UID = from.UID;
    to.Name = from.Name;
    to.Avatar = from.Avatar;
    to.Country = from.Country;
    to.Level = from.Level;
    to.IsPlayer = from.IsPlayer;
    to.Health = from.Health;
    to.Damage = from.Damage;
    to.Accurate = from.Accurate;
    to.coverRange = from.coverRange;
}

std::shared_ptr<SaveArenaEntrant> ToSave(const SportPlayerInfo& info)
{
    auto saved = std::make_shared<SaveArenaEntrant>();
    CopyCommon(info, *saved);
    // 0 stands for no gun, and FromSave accepts it without an error.
    saved->GunID = info.GunData ? info.GunData->ID : 0;
    // A missing skill list is saved as an empty one and comes back as an empty list, not as null.
    if (info.SkillList) saved->SkillList = *info.SkillList;
    return saved;
}

Entrant FromSave(const SaveArenaEntrant& saved)
{
    auto info = std::make_shared<SportPlayerInfo>();
    CopyCommon(saved, *info);
    const auto& guns = MediumManager::Instance()->GetGunDatas();
    // Null rows in the gun table are passed over.
    const auto gun =
        std::find_if(guns.begin(), guns.end(), [&](const auto& row) { return row && row->ID == saved.GunID; });
    if (gun != guns.end())
        info->GunData = *gun;
    else if (saved.GunID != 0)
        engine::Log::Error("Arena: the saved entrant '" + saved.Name + "' has gun " + std::to_string(saved.GunID) +
                           ", which is not in the gun table; shown without a gun");
    info->SkillList = std::make_shared<std::vector<int>>(saved.SkillList);
    return info;
}

// Gives each distinct entrant one index, in the order the rounds name them.
class Pool
{
public:
    int IndexOf(const Entrant& entrant, SaveArenaTournament& saved)
    {
        if (!entrant) return -1;
        // The index is the list's size before the entrant is added: the first gets 0, the next 1.
        // For a known entrant emplace changes nothing and the old index is returned. The key is
        // the address, so two records with equal contents count as two entrants.
        const auto [found, added] = indexes.emplace(entrant.get(), static_cast<int>(saved.Entrants.size()));
        if (added) saved.Entrants.push_back(ToSave(*entrant));
        return found->second;
    }

private:
    std::map<const SportPlayerInfo*, int> indexes;
};

// Checks what Read relies on when it dereferences entrants and indexes into them. With 8 entrants
// a round may name 0 to 7. Fewer rounds or results than the maximum are accepted, since Read
// leaves the rest empty.
bool Valid(const SaveArenaTournament& saved)
{
    const int count = static_cast<int>(saved.Entrants.size());
    const auto inRange = [count](int index) { return index >= 0 && index < count; };
    if (saved.RoundCount < 1 || saved.RoundCount > Rounds) return false;
    if (saved.Rounds.size() > Rounds || saved.Results.size() > Rounds - 1) return false;
    if (std::any_of(saved.Entrants.begin(), saved.Entrants.end(), [](const auto& entrant) { return !entrant; }))
        return false;
    for (const std::vector<int>& round : saved.Rounds)
        if (!std::all_of(round.begin(), round.end(), inRange)) return false;
    if (std::any_of(saved.Rewards.begin(), saved.Rewards.end(), [](const auto& reward) { return !reward; }))
        return false;
    // Only these two may be -1, which means that nobody is set.
    return (saved.Opponent == -1 || inRange(saved.Opponent)) && (saved.Player == -1 || inRange(saved.Player));
}

}  // namespace

std::shared_ptr<SaveArenaTournament> ArenaTournamentStore::Write(const GameManager& game)
{
    if (!game.IsMatching) return nullptr;
    auto saved = std::make_shared<SaveArenaTournament>();
    saved->IsMatching = true;
    // A round that is in play and not yet won is saved as finished, so a tournament left in the
    // middle of a fight does not read back as still open.
    saved->IsFinished = game.IsFinished || (game.ArenaRoundInPlay && !game.IsWin);
    saved->RoundCount = game.RoundCount;
    saved->RoundInPlay = game.ArenaRoundInPlay;
    Pool pool;
    for (auto list : RoundLists()) {
        std::vector<int>& round = saved->Rounds.emplace_back();
        // Empty places are skipped and later entrants move up: A, null, B is saved as two indexes.
        for (const Entrant& entrant : game.*list)
            if (const int index = pool.IndexOf(entrant, *saved); index >= 0) round.push_back(index);
    }
    for (auto list : ResultLists())
        saved->Results.push_back(game.*list);
    for (const auto& reward : game.MatchRewardList)
        if (reward) saved->Rewards.push_back(reward);
    saved->UsedNames = game.SportPlayersNameList;
    // Looked up after the rounds, so a fighter from the bracket gets the index it already has. One
    // found in no round is added at the end.
    saved->Opponent = pool.IndexOf(game.FightPlayerInfo, *saved);
    saved->Player = pool.IndexOf(game.PlayerPlayerInfo, *saved);
    return saved;
}

bool ArenaTournamentStore::Read(const SaveArenaTournament& saved, GameManager& game)
{
    if (!saved.IsMatching) return false;
    if (!Valid(saved)) {
        engine::Log::Error("Arena: the saved tournament does not describe a bracket that can go on; it is dropped");
        return false;
    }
    std::vector<Entrant> entrants;
    for (const auto& entrant : saved.Entrants)
        entrants.push_back(FromSave(*entrant));
    const auto lists = RoundLists();
    for (std::size_t r = 0; r < lists.size(); ++r) {
        std::vector<Entrant>& list = game.*lists[r];
        // Cleared even when the save has no such round, so nothing of an earlier tournament stays
        // behind.
        list.clear();
        if (r < saved.Rounds.size())
            for (const int index : saved.Rounds[r])
                list.push_back(entrants[static_cast<std::size_t>(index)]);
    }
    const auto results = ResultLists();
    // Results missing from the save become empty lists for the same reason.
    for (std::size_t r = 0; r < results.size(); ++r)
        game.*results[r] = r < saved.Results.size() ? saved.Results[r] : std::vector<bool>{};
    game.MatchRewardList = saved.Rewards;
    game.SportPlayersNameList = saved.UsedNames;
    // Returns the very object placed in the rounds, so a change made through FightPlayerInfo or
    // PlayerPlayerInfo shows in the bracket too. An index of -1 gives null.
    const auto pick = [&entrants](int index) {
        return index >= 0 ? entrants[static_cast<std::size_t>(index)] : nullptr;
    };
    game.FightPlayerInfo = pick(saved.Opponent);
    game.PlayerPlayerInfo = pick(saved.Player);
    game.IsMatching = true;
    game.IsFinished = saved.IsFinished;
    game.RoundCount = saved.RoundCount;
    game.ArenaRoundInPlay = saved.RoundInPlay;
    return true;
}

}  // namespace game
