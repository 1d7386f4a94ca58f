/*
 * Shows a chosen skill in its slot and carries out its upgrade. Init must supply the row and its
 * save record first, since the figures and the price come from them. UpgradeSkill checks level,
 * cards and money in that order, and only then writes to the record and redraws the level, price
 * and main stat.
 */
#include "game/menus/arsenal/SkillSelectItem.h"

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "game/battle/GameManager.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/BindClick.h"
#include "game/menus/arsenal/SkillRecords.h"

#include <functional>
#include <utility>

namespace game {

namespace {
void RefuseWithTip(const char* key)
{
    AudioManager::Instance()->PlaySound(AudioType::wrong);
    EventCenter::Broadcast<std::string>(EventTypeEnum::ShowTips, std::string(key));
}
}  // namespace

void SkillSelectItem::Start() { BindClick(btn_Upgrade, this, std::mem_fn(&SkillSelectItem::UpgradeSkill)); }

void SkillSelectItem::Init(std::shared_ptr<SkillData> row)
{
    skillData = std::move(row);
    // A null row leaves the slot's texts, SkillID and SaveSkill as they were; only skillData is
    // emptied.
    if (!skillData) return;
    SkillID = skillData->ID;
    if (SkillName) SkillName->text = skillData->Name;
    SaveSkill = SkillRecords::Take(SkillID);
    SkillRecords::ShowIconAndLevel(*skillData, *SaveSkill, SkillIcon.Get(), SkillLevel.Get());
    FreshSkillInfo();
    ComputeUpgradeMoney();
    SetItemStatus(true);
}

void SkillSelectItem::FreshSkillInfo()
{
    if (!skillData) return;
    const SkillPropValue stats = MediumManager::Instance()->GetSkillPropValueByID(skillData->ID);
    engine::Log::Info("技能属性信息：" + stats.ToString());
    // Grenade and FireBomb show their damage; other skill types show their cooldown in the same
    // two texts.
    const bool hurts =
        skillData->SkillTypeEnum == SkillTypeEnum::Grenade || skillData->SkillTypeEnum == SkillTypeEnum::FireBomb;
    if (text_CD)
        text_CD->text = hurts ? MediumManager::Instance()->LocalTextOr("1360", "DPS:")
                              : MediumManager::Instance()->LocalTextOr("1365", "COOLDOWN:");
    if (CDNum) CDNum->text = std::to_string(engine::Mathf::RoundToInt(hurts ? stats.damage : stats.cd));
}

void SkillSelectItem::ComputeUpgradeMoney()
{
    // The price grows with the current level: level 3 costs 3 × 500 = 1500. Without a record it is
    // 0.
    upgradeMoney = SaveSkill ? SaveSkill->SkillLevel * PricePerLevel : 0;
    if (MoneyNum) MoneyNum->text = std::to_string(upgradeMoney);
}

void SkillSelectItem::UpgradeSkill()
{
    if (!SaveSkill) return;
    const SkillPropRange& range = *MediumManager::Instance()->SkillPropRange;
    const int level = SaveSkill->SkillLevel;
    if (level >= range.SkillMaxLevel) {
        RefuseWithTip("1160");
        return;
    }
    // The card cost depends on the level being left, so it is taken before the level goes up and
    // used again for the deduction below.
    const int cards = range.UpgradeCards(level);
    if (SaveSkill->SkillCard < cards) {
        RefuseWithTip("1161");
        return;
    }
    // Money comes last because this call may already take it; the refusals above must cost
    // nothing. The amount is negative for a charge, -1500 at level 3.
    if (!GameManager::Instance()->ChangePlayerMoney(-level * PricePerLevel, 2)) {
        AudioManager::Instance()->PlaySound(AudioType::wrong);
        engine::Log::Info("钱不够");
        return;
    }
    if (engine::ParticleSystem* effect = _gradeUpEffect.Get()) {
        effect->Simulate(0.0f, true, true);
        effect->Play();
    }
    AudioManager::Instance()->PlaySound(AudioType::gradeup);
    // SaveSkill is the save's own record, so other holders of the pointer see the new card count
    // and level too.
    SaveSkill->SkillCard -= cards;
    SaveSkill->SkillLevel = level + 1;
    if (SkillLevel) SkillLevel->text = SkillRecords::LevelText(level + 1);
    // Both refreshes must follow the level change: the price is worked out from the new
    // SkillLevel, and the stats are asked for anew.
    ComputeUpgradeMoney();
    FreshSkillInfo();
}

void SkillSelectItem::SetItemStatus(bool shown)
{
    if (All) All->SetActive(shown);
}

void SkillSelectItem::SetClickStatus(bool active)
{
    if (Select) Select->SetActive(active);
}

}  // namespace game
