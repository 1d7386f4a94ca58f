/*
 * Sets the eight numbers passed in; the other members keep the defaults written in the class.
 */
#include "game/framework/save/PlayerData.h"

namespace game {

PlayerData::PlayerData(int money, int gold, int level, int exp, float hp, float defense, float moveSpeed, float damage)
    : PlayerMoney(money), PlayerGold(gold), PlayerLevel(level), PlayerExp(exp), PlayerHp(hp), PlayerDefense(defense),
      PlayerMoveSpeed(moveSpeed), PlayerDamager(damage)
{}

}  // namespace game
