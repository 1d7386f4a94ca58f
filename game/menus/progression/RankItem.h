#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// One row of the generated leaderboard: its place and power, the rank icon of that power, and a random face.
class RankItem : public engine::Behaviour
{
public:
    engine::Ref<engine::Image> image_Country;
    engine::Ref<engine::Image> image_Up;
    engine::Ref<engine::Image> image_Down;
    engine::Ref<engine::Image> image_Avatar;
    engine::Ref<engine::Text> text_Name;
    engine::Ref<engine::Text> text_Rank;
    engine::Ref<engine::Text> text_Power;
    engine::Ref<engine::Text> text_AddRank;
    engine::Ref<engine::Image> image_Rank;

    // Fills row `index` of a board of `totalRank` places; the face is drawn anew on every fill.
    void SetItemData(int index, int totalRank);
    void SetRankIcon(int icon);
};

}  // namespace game
