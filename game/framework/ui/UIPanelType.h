/*
 * Defines the panel kinds that UIManager uses as map keys, their count and their names. The values
 * run from 0 without gaps because ToString uses them as table positions.
 */
#pragma once
#include <cstdint>
#include <string_view>

namespace game {

// Every kind of panel; the name is its template's name under "Prefabs/UI/Panel/".
enum class UIPanelType : std::int32_t
{
    UIMainPanel,
    UIEquipPanel,
    UIFightPanel,
    UILoadingPanel,
    UIMainContentPanel,
    UIShopPanel,
    UISkillPanel,
    UIWeaponPanel,
    UIWeaponStore,
    UIAvatarPanel,
    UISettingPanel,
    UIRankPanel,
    UIOpenBoxPanel,
    UIPurchasePanel,
    UIGetRewardPanel,
    UIReadyPanel,
    UICompletePanel,
    UILevelRewardPanel,
    UIFirstChargePanel,
    UISignInPanel,
    UIRotatePanel,
    UIRatePanel,
    TipsPanel,
    PowerTipsPanel,
    FightTipsPanel,
    UIStagePanel,
    UIMatchPanel,
    UIMissionPanel,
    UIChallengePanel,
    UILevelPermitPanel,
    UIWeaponRewardPanel,
    UIMutilInfoPanel,
    PINGPanel,
    LightTipsPanel,
    UIQuitTipsPanel,
    UIChickenPanel,
    UIJuHuaPanel
};

// The last value is 36, hence 37. A new kind needs this raised and a name at the matching place in
// ToString's table.
constexpr int UIPanelTypeCount = 37;

std::string_view ToString(UIPanelType type);

}  // namespace game
