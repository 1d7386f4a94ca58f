/*
 * Turns an event id into its name by using the numeric value as an index into a fixed table. The
 * table repeats the enumeration's order by hand, so a member added, removed or moved there needs
 * the same change here, or later events are reported under the wrong name.
 */
#include "game/framework/core/EventTypeEnum.h"

#include <array>

namespace game {

std::string_view ToString(EventTypeEnum value)
{
    // Position is the only link to the enumeration: UseSkill has the value 13 and is named by
    // names[13]. More names than EventTypeCount do not compile, but fewer do, and the missing ones
    // at the end become empty strings.
    static constexpr std::array<std::string_view, EventTypeCount> names = {
        "FreshPlayerMoney",
        "SetPlayerAvatar",
        "SetPlayerFlag",
        "FreshPlayerName",
        "SetSelectObjTexture",
        "FreshAllShowPaint",
        "SetEquipmentActive",
        "SelectMyWeapon",
        "OpenWeaponLight",
        "FreshMainWeaponIcon",
        "FreshMainContentWeapon",
        "PlayerModelChangeSubWeapon",
        "ShowEquipLightTips",
        "UseSkill",
        "CancelSkill",
        "AddKillSettlement",
        "AddPhizSettlement",
        "RefreshKillSettleList",
        "FreshSignInReward",
        "ClearOtherWeaponTatto",
        "ShowTips",
        "ShowPowerTips",
        "ShowNotEnoughTips",
        "FreshPlayerPower",
        "FreshSelectStageList",
        "FreshCurrentMissionInfo",
        "CancelMatch",
        "StartToMatch",
        "StartToRankMatch",
        "StartToChickenModeMatch",
        "FreshMutilInfo",
        "StopAllFighting",
        "ShowOrHideFreezeEffect",
        "ReflashZombieUnlessLevelInfo",
        "SetEnemyNightVision",
        "FreshPlayerEquipPropInfo",
        "FreshShopItem",
        "FreshWeqSellMoney",
        "KillPlayerEnemyPhiz",
        "FreshDeathModeMoneyShow",
        "ShowChickenEquipCardTip",
        "HideChickenEquipCardTip",
        "FreshChickenEquipBag",
        "BagSpacingNotEnough",
        "FreshChickenPropShow",
        "ShowTeachTipsUI",
        "HideTeachTipsUI",
        "MatchFreshMemberBtns",
        "ShowMainContentClickMask",
        "FreshMainWeapon",
        "RewardADRotatePanelFree",
        "CollectChickenEquip",
        "GetDoubleCompletedReward",
        "GetTimeBoxReward",
        "PurchaserBuySuccessCallBack",
        "PermitBuySuccessCallBack",
    };
    // The cast to an unsigned type turns a negative value into a very large index, so the single
    // upper bound check below covers both ends.
    const auto index = std::size_t(value);
    return index < names.size() ? names[index] : std::string_view("?");
}

}  // namespace game
