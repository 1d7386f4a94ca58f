/*
 * Decides which battle controller the player's code talks to, and supplies a self-contained one
 * when no battle runs. An explicitly set link wins over the running battle, which wins over free
 * play. The set link is a plain pointer that this file does not own.
 */
#include "game/combat/BattleLink.h"

#include "engine/core/Log.h"
#include "game/battle/BattleDataModel.h"
#include "game/combat/InitGameManagerLink.h"

namespace game {

namespace {

// Keeps its state in plain members, so values written through the setters read back as in a real
// battle.
class FreePlay final : public BattleLink
{
public:
    FreePlay()
    {
        // Maximum and current health both start at 100, so the player is not dead on arrival.
        PlayerPropValue stats;
        stats.health = 100.0f;
        data.SetPlayerPropValue(stats);
        data.SetPlayerHp(stats.health);
    }
    bool IsControlDisabled() const override { return disabled; }
    void SetControlDisabled(bool value) override { disabled = value; }
    bool IsGameFinished() const override { return false; }
    BattleDataModel& GetBattleData() override { return data; }
    int GetQPlayerUid() const override { return uid; }
    void SetQPlayerUid(int value) override { uid = value; }
    void Defeat() override { engine::Log::Info("free play: the player was defeated"); }
    void SetTouchHUDActive(bool) override {}
    bool IsRevived() const override { return revived; }
    void SetRevived(bool value) override { revived = value; }
    int GetStreakKillCount() const override { return streak; }
    void SetStreakKillCount(int value) override { streak = value; }

private:
    BattleDataModel data;
    bool disabled = false;
    bool revived = false;
    int uid = 0;
    int streak = 0;
};

BattleLink* current = nullptr;

}  // namespace

BattleLink::~BattleLink()
{
    // Only the link in use clears the pointer; destroying another one leaves the choice alone.
    if (current == this) current = nullptr;
}

BattleLink& BattleLink::Get()
{
    if (current) return *current;
    if (BattleLink* battle = InitGameManagerLink::Running()) return *battle;
    // Built on the first fallback and then kept, so its counters and health carry over between
    // calls.
    static FreePlay freePlay;
    return freePlay;
}

void BattleLink::SetCurrent(BattleLink* link) { current = link; }

BattleLink* BattleLink::GetCurrent() { return current; }

bool BattleLink::InBattle() { return current || InitGameManagerLink::Running(); }

}  // namespace game
