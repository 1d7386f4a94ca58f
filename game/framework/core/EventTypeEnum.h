/*
 * Defines the events that listeners subscribe to and broadcasts name, with their count and a
 * lookup of their names. Members have no explicit values, so each one's number is its position,
 * which both the name table and the count depend on.
 */
#pragma once
#include <cstdint>
#include <string_view>

namespace game {

// The event ids of the bus; in memory only, never stored.
enum class EventTypeEnum : std::int32_t
{
    // Starts at 0, as the name table's index does.
    FreshPlayerMoney,
    SetPlayerAvatar,
    SetPlayerFlag,
    FreshPlayerName,
    SetSelectObjTexture,
    FreshAllShowPaint,
    SetEquipmentActive,
    SelectMyWeapon,
    OpenWeaponLight,
    FreshMainWeaponIcon,
    FreshMainContentWeapon,
    PlayerModelChangeSubWeapon,
    ShowEquipLightTips,
    UseSkill,
    CancelSkill,
    AddKillSettlement,
    AddPhizSettlement,
    RefreshKillSettleList,
    FreshSignInReward,
    ClearOtherWeaponTatto,
    ShowTips,
    ShowPowerTips,
    ShowNotEnoughTips,
    FreshPlayerPower,
    FreshSelectStageList,
    FreshCurrentMissionInfo,
    CancelMatch,
    StartToMatch,
    StartToRankMatch,
    StartToChickenModeMatch,
    FreshMutilInfo,
    StopAllFighting,
    ShowOrHideFreezeEffect,
    ReflashZombieUnlessLevelInfo,
    SetEnemyNightVision,
    FreshPlayerEquipPropInfo,
    FreshShopItem,
    FreshWeqSellMoney,
    KillPlayerEnemyPhiz,
    FreshDeathModeMoneyShow,
    ShowChickenEquipCardTip,
    HideChickenEquipCardTip,
    FreshChickenEquipBag,
    BagSpacingNotEnough,
    FreshChickenPropShow,
    ShowTeachTipsUI,
    HideTeachTipsUI,
    MatchFreshMemberBtns,
    ShowMainContentClickMask,
    FreshMainWeapon,
    RewardADRotatePanelFree,
    CollectChickenEquip,
    GetDoubleCompletedReward,
    GetTimeBoxReward,
    PurchaserBuySuccessCallBack,
    // The last value, 55, one less than EventTypeCount; a member added after it must raise the
    // count.
    PermitBuySuccessCallBack
};

// Kept by hand; it sets the size of the name table in ToString.
constexpr int EventTypeCount = 56;

// Gives "?" for a number outside the table instead of failing, so it can be used while building an
// error message.
std::string_view ToString(EventTypeEnum value);

}  // namespace game
