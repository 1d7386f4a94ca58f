/*
 * Turns a panel kind into its name by using the enum value as a table position. UIManager builds
 * template paths and object names from the result, so a name out of step would load another kind's
 * template.
 */
#include "game/framework/ui/UIPanelType.h"

#include <array>

namespace game {

std::string_view ToString(UIPanelType type)
{
    // The order has to follow the enumerators: TipsPanel has the value 22 and is the entry at
    // index 22.
    static constexpr std::array<std::string_view, UIPanelTypeCount> names = {
        "UIMainPanel",         "UIEquipPanel",     "UIFightPanel",       "UILoadingPanel",     "UIMainContentPanel",
        "UIShopPanel",         "UISkillPanel",     "UIWeaponPanel",      "UIWeaponStore",      "UIAvatarPanel",
        "UISettingPanel",      "UIRankPanel",      "UIOpenBoxPanel",     "UIPurchasePanel",    "UIGetRewardPanel",
        "UIReadyPanel",        "UICompletePanel",  "UILevelRewardPanel", "UIFirstChargePanel", "UISignInPanel",
        "UIRotatePanel",       "UIRatePanel",      "TipsPanel",          "PowerTipsPanel",     "FightTipsPanel",
        "UIStagePanel",        "UIMatchPanel",     "UIMissionPanel",     "UIChallengePanel",   "UILevelPermitPanel",
        "UIWeaponRewardPanel", "UIMutilInfoPanel", "PINGPanel",          "LightTipsPanel",     "UIQuitTipsPanel",
        "UIChickenPanel",      "UIJuHuaPanel",
    };
    // A negative value turns into a huge index, so one comparison covers both ends.
    const auto index = std::size_t(type);
    return index < names.size() ? names[index] : std::string_view("?");
}

}  // namespace game
