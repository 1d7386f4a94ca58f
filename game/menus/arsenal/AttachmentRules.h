#pragma once

namespace game {

// The numbers of the attachment page: what a spare sells for and how big its grid is.
class AttachmentRules
{
public:
    static constexpr int Columns = 6;
    static constexpr int MinimumCells = 60;

    // RadioValue ÷ 50 × 10,000 rounded half to even: a roll of 1 gives 200, 50 gives 10,000.
    static int SellPrice(float radioValue);
    // Coins of the money fly-in: price ÷ 2,000 + 1.
    static int SellCoins(int price);
    // The spare count rounded up to whole rows of six, at least 60.
    static int GridSize(int spares);
};

}  // namespace game
