#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/widgets/SetTexture.h"

#include <array>

namespace game {

class SaveData;
struct PlayerPropValue;
struct GunPropValue;

// The statistics page of the leaderboard: five shares of the player (kills, deaths, head shots, accuracy and
// survival) as percentages and as the corners of two radar polygons.
class RankMatchInfor : public engine::Behaviour
{
public:
    using Figures = std::array<float, 5>;

    engine::Ref<SetTexture> _setTextureOne;
    engine::Ref<SetTexture> _setTextureTwo;
    engine::Ref<engine::Text> _killCount;
    engine::Ref<engine::Text> _deathCount;
    engine::Ref<engine::Text> _headCount;
    engine::Ref<engine::Text> _accurCount;
    engine::Ref<engine::Text> _surviveCount;

    // The five shares, each measured against what the player's level leads one to expect.
    static Figures Compute(const SaveData& save, const PlayerPropValue& player, const GunPropValue& gun);
    static std::string Percent(float value);

protected:
    void OnEnable() override;

private:
    engine::Routine DrawPolygons(Figures figures);
};

}  // namespace game
