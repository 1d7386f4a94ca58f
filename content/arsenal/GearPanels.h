#pragma once

// The builders of the equipment, skill and profile panels and their cards, called by RegisterGearContent.
namespace content {

inline constexpr const char* EquipItemPath = "Prefabs/UI/Item/EquipItem";

void RegisterEquipItem();
void RegisterEquipPanel();
void RegisterSkillPanel();
void RegisterAvatarPanel();

}  // namespace content
