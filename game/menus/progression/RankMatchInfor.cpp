/*
 * Turns the saved counters and the final gun and player values into five ratios, shown as
 * percentages and as radar corners. OnEnable computes them once, writes the texts immediately and
 * hands the same figures to a routine that updates the polygons over the following frames.
 */
#include "game/menus/progression/RankMatchInfor.h"

#include "engine/core/Mathf.h"
#include "game/framework/data/GunPropValue.h"
#include "game/framework/data/PlayerPropValue.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"

#include <algorithm>
#include <string>

namespace game {

RankMatchInfor::Figures RankMatchInfor::Compute(const SaveData& save, const PlayerPropValue& player,
                                                const GunPropValue& gun)
{
    // A level below 1 (a developer button can make one) counts as level 1 rather than dividing by nothing.
    const float level = static_cast<float>(std::max(save.PlayerData.PlayerLevel, 1));
    // Expected totals grow with the level: 60 kills at level 2 give 60 / 120 = 0.5, shown as 50%.
    // The ratios are not capped, so a text can pass 100%.
    return {static_cast<float>(save.KillCount) / (level * 60.0f), static_cast<float>(save.DeathCount) / (level * 20.0f),
            static_cast<float>(save.HeadShotCount) / (level * 10.0f),
            (gun.criticalStrike + gun.firepower + gun.accuracy + static_cast<float>(gun.ammunition)) / (level * 300.0f),
            (player.moveSpeed + player.health + player.defence + player.damage) / (level * 500.0f)};
}

std::string RankMatchInfor::Percent(float value)
{
    return std::to_string(engine::Mathf::RoundToInt(value * 100.0f)) + "%";
}

void RankMatchInfor::OnEnable()
{
    const SaveData& save = SaveData::Instance();
    const MediumManager* medium = MediumManager::Instance();
    const Figures figures =
        Compute(save, medium->GetPlayerFinalPropValue(), medium->GetGunFinalPropValueByID(save.PlayerData.MainWeapon));
    // Must keep the order of the figures returned by Compute, as text and figure are paired by
    // index.
    const std::array<engine::Ref<engine::Text>*, 5> texts{&_killCount, &_deathCount, &_headCount, &_accurCount,
                                                          &_surviveCount};
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (engine::Text* text = texts[i]->Get()) text->text = Percent(figures[i]);
    StartRoutine(DrawPolygons(figures));
}

// Takes the figures by value, because the routine resumes after the local in OnEnable is gone.
engine::Routine RankMatchInfor::DrawPolygons(Figures figures)
{
    co_await engine::NextFrame();
    for (SetTexture* polygon : {_setTextureOne.Get(), _setTextureTwo.Get()}) {
        if (!polygon) continue;
        // Grows a short list to six entries and leaves a longer one alone; the loop writes the
        // first five.
        if (polygon->VerticesDistances.size() < figures.size() + 1)
            polygon->VerticesDistances.resize(figures.size() + 1);
        // The floor of 0.1 keeps a corner off the centre, and the cap of 1 holds it at full radius
        // when the text exceeds 100%.
        for (std::size_t i = 0; i < figures.size(); ++i)
            polygon->VerticesDistances[i] = std::clamp(figures[i], 0.1f, 1.0f);
        polygon->SetEnabled(false);
    }
    co_await engine::NextFrame();
    // Switched back on a frame after being disabled, with the new distances already stored.
    for (SetTexture* polygon : {_setTextureOne.Get(), _setTextureTwo.Get()})
        if (polygon) polygon->SetEnabled(true);
}

}  // namespace game
