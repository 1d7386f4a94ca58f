#pragma once
#include "engine/core/Vector2.h"

#include <string>
#include <string_view>

namespace engine {
class SceneObject;
}
namespace game {
class PaintItem;
}

// The builders of the arsenal's panels, called by RegisterArsenalContent.
namespace content {

// The template of one tattoo entry (game::PaintItem), for the arsenal's list.
inline constexpr std::string_view PaintItemPath = "Prefabs/UI/Item/PaintItem";
// A tattoo sample alone, its picture `size` wide and high under `parent`, for the reward views' tattoo cards.
game::PaintItem* AddTattooSample(engine::SceneObject& parent, const std::string& name, engine::Vector2 size);

void RegisterWeaponPanel();
void RegisterWeaponRewardPanel();
void RegisterWeaponStore();
void RegisterWeapon3DTemplates();
void RegisterPaintItem();
// The menu scene's soldier on the pedestal with the guns he can hold and his backdrops (game::PlayerModelCtrl).
void BuildMenuPlayerModel();  // "Prefabs/3DWeapon/<GunName>" for every gun of the table

}  // namespace content
