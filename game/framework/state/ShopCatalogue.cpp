/*
 * Builds the shop's offers in code: a list in the order of the calls below, and the level pass on
 * its own. The list is appended to, so a second call would double it.
 */
#include "game/framework/state/MediumManager.h"

namespace game {

void MediumManager::AddPurchaseContent()
{
    using R = ::game::PurchaseRewardEnum;
    using C = ::game::BuyCurrency;
    // Ids do not follow the list order (the third entry has id 5), so find an offer by its ID, not
    // by its position.
    const auto add = [this](int id, const char* name, R reward, const char* content, const char* icon,
                            const char* money, C currency) {
        m_purchaseDatas.push_back(std::make_shared<PurchaseData>(id, name, reward, content, icon, money, currency));
    };
    add(1, "金钱", R::Money, "9999", "Money1", "99", C::Gold);
    add(2, "金钱", R::Money, "19999", "Money1", "199", C::Gold);
    add(5, "金钱", R::Money, "39999", "Money2", "399", C::Gold);
    add(6, "金钱", R::Money, "49999", "Money2", "499", C::Gold);
    add(9, "黄金", R::Gold, "100", "Gold1", "敬请期待", C::Cash);
    add(10, "黄金", R::Gold, "500", "Gold2", "敬请期待", C::Cash);
    add(3, "金钱", R::Money, "99999", "Money3", "999", C::Gold);
    add(4, "金钱", R::Money, "199999", "Money3", "1999", C::Gold);
    add(7, "金钱", R::Money, "399999", "Money4", "3999", C::Gold);
    add(8, "金钱", R::Money, "999999", "Money4", "9999", C::Gold);
    add(11, "黄金", R::Gold, "4000", "Gold3", "敬请期待", C::Cash);
    add(12, "黄金", R::Gold, "10000", "Gold4", "敬请期待", C::Cash);
    // Kept out of the list, under an id no list entry uses. Its content is a word, so it must not
    // be parsed as an amount.
    PermitPurchaseData =
        std::make_shared<PurchaseData>(0, "Permit", R::Permit, "Permit", "Icon_money", "敬请期待", C::Cash);
}

}  // namespace game
