#include "content/ContentParts.h"
#include "content/arsenal/ArsenalPanels.h"

namespace content {

// Replaces the stand-ins the placeholder builder left under the same paths.
void RegisterArsenalContent()
{
    RegisterWeaponPanel();
    RegisterWeaponRewardPanel();
    RegisterWeaponStore();
    RegisterWeapon3DTemplates();
    RegisterPaintItem();
}

}  // namespace content
