#pragma once
#include "game/framework/data/FieldName.h"

namespace game {

// The bonus state of one shop offer, the value of SaveData::SavePurchaseDataDic under the offer's id.
class PurchaseReward
{
public:
    int Bei = 0;       // bonus multiplier of the offer
    int RemoveAd = 0;  // 1 while the offer also removes ads

    template <class Visitor>
    static void VisitFields(Visitor&& visit);
};

template <class Visitor>
void PurchaseReward::VisitFields(Visitor&& visit)
{
    visit(FieldName("Bei"), &PurchaseReward::Bei);
    visit(FieldName("RemoveAd"), &PurchaseReward::RemoveAd);
}

}  // namespace game
