#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/RecyclingListItem.h"
#include "game/framework/data/WeaponEquipData.h"
#include "game/menus/arsenal/WeaponEquipItem.h"

#include <memory>

namespace game {

// One cell of the attachment page's grid: the spare at its bag index, or an empty cell.
class WeaponEquipGrid : public engine::Behaviour
{
public:
    engine::Ref<WeaponEquipItem> weaponEquipItem;
    int _index = -1;
    int _row = -1;
    int _col = -1;
    std::shared_ptr<WeaponEquipData> _weaponEquipData;

    void Init();
    void FreshGrid(int index, int row, int col);
};

}  // namespace game
