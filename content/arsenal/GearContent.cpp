/*
 * Calls the four gear registrations in turn, the item's before the panels'.
 */
#include "content/ContentParts.h"
#include "content/arsenal/GearPanels.h"

namespace content {

void RegisterGearContent()
{
    RegisterEquipItem();
    RegisterEquipPanel();
    RegisterSkillPanel();
    RegisterAvatarPanel();
}

}  // namespace content
