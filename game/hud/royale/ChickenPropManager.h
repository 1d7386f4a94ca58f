#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

class BattleDataModel;

// The battle royale's bonus list: eight rows (defence, health, move speed, damage; firepower, ammunition, critical
// strike, accuracy), each showing what the bag adds, a row without a bonus hidden. Hidden in every other mode.
class ChickenPropManager : public engine::Behaviour
{
public:
    static constexpr int BonusRows = 8;

    std::vector<engine::Ref<engine::SceneObject>> _propList;

    void FreshChickenPropShow();
    // The text of row `row` ("+12"), none when that bonus is 0 or the row stands for nothing.
    static std::optional<std::string> RowText(const BattleDataModel& data, int row);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
