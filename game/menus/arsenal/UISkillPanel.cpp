/*
 * Lets the player fill a row of slots with skills picked from a scrolling list. Chosen returns the
 * saved list of skill IDs, in which position i belongs to slot i, and its size doubles as the
 * index of the next empty slot. On entering, the panel loads the skill rows, creates the entries
 * and then shows the saved choice. Clicking a slot moves the selection, and clicking an entry puts
 * its skill into a slot and into the save.
 */
#include "game/menus/arsenal/UISkillPanel.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenTo.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/BindClick.h"
#include "game/framework/ui/PanelLook.h"
#include "game/menus/arsenal/RowCopies.h"

#include <algorithm>
#include <utility>

namespace game {

void UISkillPanel::Start()
{
    BindClick(LeftBtn, this, [](UISkillPanel& panel) { panel.ScrollTo(0.0f); });
    BindClick(RightBtn, this, [](UISkillPanel& panel) { panel.ScrollTo(1.0f); });
}

void UISkillPanel::ScrollTo(float position)
{
    AudioManager::Instance()->PlaySound(AudioType::click);
    engine::ScrollRect* scroll = _skillScrollView.Get();
    if (!scroll) return;
    // The tween's functions run after this method has returned, so they hold a Ref and test it, in
    // case the scroll view is gone by then.
    const engine::Ref<engine::ScrollRect> view(scroll);
    engine::TweenTo<float>(
        scroll, [view] { return view ? view->GetHorizontalNormalizedPosition() : 0.0f; },
        [view](float value) {
            if (view) view->SetHorizontalNormalizedPosition(value);
        },
        position, 0.1f);
}

void UISkillPanel::OnEnter()
{
    PanelLook::Show(*this, canvasGroup);
    if (skillDatas.empty()) {
        skillDatas = MediumManager::Instance()->GetSkillDatas();
        engine::Log::Info(std::to_string(skillDatas.size()));
    }
    // An unset save pointer marks the first visit. SetSelectSkill then binds the slot clicks, and
    // the flag is cleared at the end so that later visits skip this.
    if (!save) {
        isFirstOpen = true;
        save = &SaveData::Instance();
    }
    FleshSkillSelectItem();
    // The entries must exist before SetSelectSkill, which marks the chosen ones among them.
    SetSkillItems();
    SetSelectSkill();
    isFirstOpen = false;
}

void UISkillPanel::OnExit()
{
    UIBase::OnExit();
    PanelLook::Hide(*this, canvasGroup, 0.0f, true);
}

void UISkillPanel::FleshSkillSelectItem()
{
    engine::Log::Info("刷新选中技能碎片信息");
    for (const auto& slot : skillSelectItems)
        if (slot) slot->FreshSkillInfo();
}

void UISkillPanel::SetSkillItems()
{
    // Entries are created and bound once; later visits only run Init on them again with their
    // rows.
    if (skillItems.empty()) {
        skillItems = CopyRows<::game::SkillItem>(SkillItemPool.Get(), skillDatas.size());
        for (std::size_t i = 0; i < skillItems.size(); ++i) {
            const std::shared_ptr<SkillData> row = skillDatas[i];
            const engine::Ref<::game::SkillItem> entry = skillItems[i];
            if (entry)
                BindClick(entry->btn_Select, this,
                          [row, entry](UISkillPanel& panel) { panel.ClickSelectSkill(row, entry.Get()); });
        }
    }
    for (std::size_t i = 0; i < skillItems.size() && i < skillDatas.size(); ++i)
        if (skillItems[i]) skillItems[i]->Init(static_cast<int>(i) + 1, skillDatas[i]);
    const int chosen = static_cast<int>(Chosen().size());
    // Starts on the next empty slot: with two skills chosen and room for more, that is index 2.
    // When all slots are filled it starts on slot 0.
    selectNum = chosen < SlotCount ? chosen : 0;
    ClickSelectSelct(SlotAt(selectNum));
}

void UISkillPanel::SetSelectSkill()
{
    if (isFirstOpen)
        for (const auto& slot : skillSelectItems) {
            if (!slot) continue;
            const engine::Ref<SkillSelectItem> target = slot;
            BindClick(slot->btn_Click, this, [target](UISkillPanel& panel) {
                AudioManager::Instance()->PlaySound(AudioType::choose);
                panel.ClickSelectSelct(target.Get());
            });
        }
    const std::vector<int>& chosen = Chosen();
    for (int a = 0; a < SlotCount; ++a) {
        SkillSelectItem* slot = SlotAt(a);
        if (!slot) continue;
        if (a >= static_cast<int>(chosen.size()))
            slot->SetItemStatus(false);
        else
            ShowChosen(a, chosen[static_cast<std::size_t>(a)]);
    }
}

void UISkillPanel::ShowChosen(int slot, int skillID)
{
    // The row is found by ID but the entry by position, so the IDs must run from 1 in table order:
    // ID 3 belongs to skillItems[2]. An ID of 0 gives -1, which becomes a huge std::size_t and
    // fails the range check below.
    const auto row = std::find_if(skillDatas.begin(), skillDatas.end(),
                                  [skillID](const auto& skill) { return skill && skill->ID == skillID; });
    const std::size_t entry = static_cast<std::size_t>(skillID - 1);
    if (row == skillDatas.end() || entry >= skillItems.size()) {
        engine::Log::Error("Skill panel: the chosen skill " + std::to_string(skillID) +
                           " has no row or entry; its slot stays empty");
        // The slot is known to exist because SetSelectSkill checks it before calling. The unknown
        // ID stays in the saved list.
        SlotAt(slot)->SetItemStatus(false);
        return;
    }
    SlotAt(slot)->Init(*row);
    NowSelectSkills[static_cast<std::size_t>(slot)] = skillItems[entry];
    if (skillItems[entry]) skillItems[entry]->SetSkillStatus(true);
}

void UISkillPanel::ClickSelectSelct(SkillSelectItem* slot)
{
    if (!slot) return;
    slot->SetClickStatus(true);
    // The comparison matters when the same slot is clicked twice; without it the highlight just
    // set would be switched off again.
    if (SkillSelectItem* previous = Nowselectskill.Get(); previous && previous != slot) previous->SetClickStatus(false);
    Nowselectskill = slot;
    const auto found = std::find_if(skillSelectItems.begin(), skillSelectItems.end(),
                                    [slot](const auto& each) { return each.Get() == slot; });
    // A slot that is not in the list yields the list's size, for which SlotAt returns null.
    selectNum = static_cast<int>(found - skillSelectItems.begin());
}

void UISkillPanel::ClickSelectSkill(std::shared_ptr<SkillData> row, ::game::SkillItem* entry)
{
    if (!row) return;
    AudioManager::Instance()->PlaySound(AudioType::equip);
    std::vector<int>& chosen = Chosen();
    const bool full = static_cast<int>(chosen.size()) >= SlotCount;
    // While there is room, this moves the selection to the next empty slot, so the push_back below
    // lands at selectNum. When the list is full it does nothing, and the slot the player selected
    // is replaced.
    ActivateNextEmptySlot();
    engine::Log::Info(std::to_string(selectNum));
    SkillSelectItem* slot = SlotAt(selectNum);
    if (!slot) return;
    slot->Init(row);
    auto& shown = NowSelectSkills[static_cast<std::size_t>(selectNum)];
    // The old entry is unmarked before the new one is marked at the end, so picking the same skill
    // for its own slot leaves it marked.
    if (shown) shown->SetSkillStatus(false);
    shown = entry;
    if (full)
        chosen[static_cast<std::size_t>(selectNum)] = row->ID;
    else
        chosen.push_back(row->ID);
    if (entry) entry->SetSkillStatus(true);
    ActivateNextEmptySlot();
}

void UISkillPanel::ActivateNextEmptySlot()
{
    const int chosen = static_cast<int>(Chosen().size());
    if (chosen >= SlotCount) return;
    // Set here as well because ClickSelectSelct ignores a null slot; the caller then finds no slot
    // at this index and stops.
    selectNum = chosen;
    ClickSelectSelct(SlotAt(chosen));
}

std::vector<int>& UISkillPanel::Chosen()
{
    auto& chosen = SaveData::Instance().PlayerData.PlayerSelectSkill;
    // The saved list is optional and is created empty on first use. Callers get a reference into
    // the save, so their changes need no writing back.
    if (!chosen) chosen.emplace();
    return *chosen;
}

SkillSelectItem* UISkillPanel::SlotAt(int index) const
{
    return index >= 0 && index < static_cast<int>(skillSelectItems.size())
               ? skillSelectItems[static_cast<std::size_t>(index)].Get()
               : nullptr;
}

}  // namespace game
