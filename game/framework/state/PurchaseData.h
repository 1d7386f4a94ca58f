#pragma once
#include "game/framework/data/DataModel.h"
#include "game/framework/data/EnumNames.h"

#include <string>
#include <string_view>
#include <utility>

namespace game {

// What a shop offer grants.
enum class PurchaseRewardEnum
{
    Money = 0,
    Gold = 1,
    Box = 2,
    Permit = 3,
};

// What a shop offer costs.
enum class BuyCurrency
{
    Money = 0,
    Gold = 1,
    Cash = 2,
};

template <>
struct EnumNames<PurchaseRewardEnum>
{
    static constexpr std::pair<PurchaseRewardEnum, std::string_view> members[] = {
        {PurchaseRewardEnum::Money, "Money"},
        {PurchaseRewardEnum::Gold, "Gold"},
        {PurchaseRewardEnum::Box, "Box"},
        {PurchaseRewardEnum::Permit, "Permit"},
    };
};

template <>
struct EnumNames<BuyCurrency>
{
    static constexpr std::pair<BuyCurrency, std::string_view> members[] = {
        {BuyCurrency::Money, "Money"},
        {BuyCurrency::Gold, "Gold"},
        {BuyCurrency::Cash, "Cash"},
    };
};

// One shop offer. Built in code at start, never loaded from a table.
class PurchaseData : public DataModel
{
public:
    PurchaseData() = default;
    PurchaseData(int id, std::string name, ::game::PurchaseRewardEnum rewardEnum, std::string rewardContent,
                 std::string iconName, std::string money, ::game::BuyCurrency currency)
        : ID(id), Name(std::move(name)), PurchaseRewardEnum(rewardEnum), RewardContent(std::move(rewardContent)),
          IconName(std::move(iconName)), Money(std::move(money)), BuyCurrency(currency)
    {}

    int ID = 0;  // key of the offer's bonus record in SaveData::SavePurchaseDataDic
    std::string Name;
    ::game::PurchaseRewardEnum PurchaseRewardEnum = ::game::PurchaseRewardEnum::Money;
    std::string RewardContent;  // amount granted, as decimal digits
    std::string IconName;       // sprite of the atlas OtherAtlas
    std::string Money;          // price shown; decimal digits for prices in gold bars
    ::game::BuyCurrency BuyCurrency = ::game::BuyCurrency::Money;
};

}  // namespace game
