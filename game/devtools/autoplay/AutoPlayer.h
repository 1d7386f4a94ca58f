#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Random.h"
#include "game/battle/BattleEntry.h"
#include "game/devtools/autoplay/AutoFighter.h"
#include "game/devtools/autoplay/Outfitter.h"

#include <optional>

namespace game {

class InitGameManager;

// Plays the game by itself, through the same input and panels a person uses: in the menu it starts a battle (the
// home tab's team match, or the requested mode through the menus' path: its lobby where it has one), in the battle it
// fights, on the panels it presses ready, collect and close, and it quits once the asked number of battles are back in
// the menu. The same seed plays the same game. Lives on an object that survives scene loads.
class AutoPlayer : public engine::Behaviour
{
public:
    std::optional<BattleEntry::Request> battle;  // else the home tab's start button
    std::optional<int> battles;                  // quit after this many have returned to the menu
    bool outfit = false;  // before each battle, spend the earnings on guns, upgrades and equipment (Outfitter)

    // Puts an auto-player on a new object that survives scene loads.
    static AutoPlayer* Create(int seed, std::optional<BattleEntry::Request> battle, std::optional<int> battles);

    void Seed(int seed) { random.InitState(seed); }
    int BattlesPlayed() const { return played; }

protected:
    void Update() override;

private:
    void InBattle();
    void ReportOutcome(const InitGameManager& battle);
    void InMenu(float dt);
    void PressPanel(bool startBattle);
    // Opens the lobby the menus start the requested battle from; false when it has none.
    bool OpenLobby(const BattleEntry::Request& request);
    bool RewardPending() const;
    // One outfitting step when its time has come; false once the round before this battle is over.
    bool Outfitting();

    engine::RandomSource random{1};
    AutoFighter fighter{random};
    Outfitter outfitter;
    bool outfitted = false;  // the round of this menu visit is over
    bool battleSeen = false;
    int played = 0;
    float pressIn = 0.0f;
    float menuFor = 0.0f;
    float finishedFor = 0.0f;  // unscaled seconds since the battle ended
    float fought = -1.0f;      // seconds of fighting in this battle; below zero once reported
    float startedFor = -1.0f;  // since this auto-player asked for a battle; below zero when it has not
};

}  // namespace game
