/*
 * Binds a grid cell to the attachment at the same index in the saved bag and hides the cell's view
 * when there is none. Init finds the view, and each FreshGrid rereads the bag, so a reused cell
 * drops its former content.
 */
#include "game/menus/arsenal/WeaponEquipGrid.h"

#include "engine/core/SceneObject.h"
#include "game/framework/save/SaveData.h"

namespace game {

void WeaponEquipGrid::Init()
{
    if (!weaponEquipItem) weaponEquipItem = GetSceneObject()->GetComponentInChildren<WeaponEquipItem>(true);
    if (weaponEquipItem) weaponEquipItem->GetSceneObject()->SetActive(false);
}

void WeaponEquipGrid::FreshGrid(int index, int row, int col)
{
    _index = index;
    _row = row;
    _col = col;
    const auto& bag = SaveData::Instance().PlayerData.PlayerSpaceWeaponEquipList;
    // With three attachments, index 2 gives the last one, while 3, -1 or a missing bag gives an
    // empty cell.
    _weaponEquipData =
        bag && index >= 0 && index < static_cast<int>(bag->size()) ? (*bag)[static_cast<std::size_t>(index)] : nullptr;
    WeaponEquipItem* view = weaponEquipItem.Get();
    if (!view) return;
    view->GetSceneObject()->SetActive(_weaponEquipData != nullptr);
    if (_weaponEquipData) view->Init(_weaponEquipData, index);
}

}  // namespace game
