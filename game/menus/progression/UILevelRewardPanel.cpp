/*
 * Pays out one level-up gift each time the panel is entered and shows what was given. OnEnter
 * leads through InitSet, which lowers the saved count of unpaid gifts, to GetSkill, which finds
 * the skill, has Grant write it to the save and has FillRows show its stats. The gift is therefore
 * paid on opening, and all three buttons merely close the panel. OnExit clears the flag that the
 * home tab waits on before it opens the next gift.
 */
#include "game/menus/progression/UILevelRewardPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/BindClick.h"
#include "game/framework/ui/PanelLook.h"
#include "game/menus/arsenal/RowCopies.h"

#include <algorithm>
#include <functional>

namespace game {

namespace {
constexpr int GiftCards = 10;
// Limits the automatic selection in Grant: with two skills selected a new gift joins as the third,
// and the one after it is owned but left unselected.
constexpr std::size_t MaxSelected = 3;
constexpr SkillPropEnum Stats[] = {SkillPropEnum::DPS, SkillPropEnum::CD, SkillPropEnum::Duration,
                                   SkillPropEnum::Range};

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown)
{
    if (object) object->SetActive(shown);
}
}  // namespace

void UILevelRewardPanel::Start()
{
    for (const auto* button : {&btn_Back, &btn_Close, &btn_Receive})
        BindClick(*button, this, std::mem_fn(&UILevelRewardPanel::ClosePanel));
}

void UILevelRewardPanel::OnEnter()
{
    PanelLook::ShowPopping(*this, canvasGroup, _cardPanel.Get());
    InitSet();
}

// However the panel goes, the pop-ups it held back may come.
void UILevelRewardPanel::OnExit()
{
    PanelLook::Hide(*this, canvasGroup, 0.0f, true);
    MediumManager::Instance()->isOpenLevelRewardPanel = false;
}

void UILevelRewardPanel::ClosePanel()
{
    UIBase::ClosePanel();
    AudioManager::Instance()->PlaySound(AudioType::click);
}

void UILevelRewardPanel::InitSet()
{
    AudioManager::Instance()->PlaySound(AudioType::levelReward);
    // Every opener counts its gift before opening; this opening pays one of them.
    int& unpaid = SaveData::Instance().UnRecievedLevelGiftCount;
    // The test keeps the count from going below zero when the panel opens with nothing owed.
    if (unpaid > 0) unpaid -= 1;
    GetSkill();
}

void UILevelRewardPanel::GetSkill()
{
    SetShown(_weaponImg, false);
    SetShown(_boxImg, false);
    if (_tipsText) _tipsText->SetValue("1125", "");
    SetShown(_propItemParent, true);
    if (_propItemParent) _propItemParent->GetTransform()->SetLocalPosition({105.0f, -190.0f, 0.0f});
    // The level is read at opening time. With a best level of 5 and two gifts owed, the first
    // opening adds skill 5 and the second adds cards to it, provided the level stays the same.
    const int level = SaveData::Instance().RankBestLevel;
    // Cleared first, so that a failed search can't leave the skill of an earlier opening on show.
    _newSkillData = nullptr;
    for (const auto& skill : MediumManager::Instance()->GetSkillDatas())
        if (skill && skill->ID == level) {
            _newSkillData = skill;
            break;
        }
    if (_skillImg) _skillImg->GetSceneObject()->SetActive(_newSkillData != nullptr);
    if (!_newSkillData) {
        engine::Log::Error("No skill has the id " + std::to_string(level) + "; the level-up gift gives nothing");
        if (_weaponName) _weaponName->text.clear();
        SetShown(_propItemParent, false);
        return;
    }
    if (_skillImg)
        _skillImg->sprite = MediumManager::Instance()->GetUISprite(SpriteAtlasEnum::SkillAtlas, _newSkillData->Name);
    Grant(*_newSkillData);
    if (_weaponName) _weaponName->text = _newSkillData->Name;
    FillRows(_newSkillData->ID);
}

// Writes the gift into the save. A skill without an entry, or with a null one, starts as
// SaveSkillData(1, 1); an owned skill with 5 cards goes to 15. The dictionary and the selection
// are optional, so both are created on first use.
void UILevelRewardPanel::Grant(const SkillData& skill)
{
    SaveData& save = SaveData::Instance();
    if (!save.SaveSkillDataDic) save.SaveSkillDataDic.emplace();
    auto& skills = *save.SaveSkillDataDic;
    const auto owned = skills.find(skill.ID);
    if (owned == skills.end())
        skills.try_emplace(skill.ID, std::make_shared<SaveSkillData>(1, 1));
    else if (!owned->second)
        owned->second = std::make_shared<SaveSkillData>(1, 1);
    else
        owned->second->SkillCard += GiftCards;
    auto& selected = save.PlayerData.PlayerSelectSkill;
    if (!selected) selected.emplace();
    // The skill bar shows each skill once.
    if (selected->size() < MaxSelected && std::find(selected->begin(), selected->end(), skill.ID) == selected->end())
        selected->push_back(skill.ID);
}

void UILevelRewardPanel::FillRows(int skillId)
{
    engine::SceneObject* parent = _propItemParent.Get();
    // The rows are copied from the parent's first child, so without a child there is nothing to
    // copy.
    if (!parent || parent->GetTransform()->GetChildCount() == 0) return;
    // The template row and three copies, made once and filled again on every opening.
    if (propItemList.size() != std::size(Stats)) propItemList = CopyRows<NewPropItem>(parent, std::size(Stats));
    for (std::size_t i = 0; i < propItemList.size(); ++i)
        if (NewPropItem* row = propItemList[i].Get()) row->Init(skillId, Stats[i]);
}

}  // namespace game
