/*
 * Plain arithmetic for selling spares and sizing their grid, without any state.
 */
#include "game/menus/arsenal/AttachmentRules.h"

#include "engine/core/Mathf.h"

#include <algorithm>

namespace game {

int AttachmentRules::SellPrice(float radioValue) { return engine::Mathf::RoundToInt(radioValue / 50.0f * 10000.0f); }

int AttachmentRules::SellCoins(int price) { return price / 2000 + 1; }

int AttachmentRules::GridSize(int spares)
{
    // Integer division rounded up: 61 spares give 66 / 6 = 11 rows, so 66 cells.
    const int rows = (std::max(spares, 0) + Columns - 1) / Columns;
    return std::max(rows * Columns, MinimumCells);
}

}  // namespace game
