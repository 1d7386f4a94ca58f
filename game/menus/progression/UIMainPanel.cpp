/*
 * Runs the menu's frame: it shows player data from SaveData in the top bar and switches the panels
 * under it. Start calls OnEnter, whose first run opens the home tab and whatever is still pending,
 * and only then binds the buttons and subscribes to events; from there on broadcasts refresh the
 * texts and pictures. A tab click goes through ClickTab to OpenPanel, which swaps the panel on
 * UIManager's stack, while SetBtnClick moves the highlight. NowPanelType and NowSelectBtn hold
 * these two states and are changed separately.
 */
#include "game/menus/progression/UIMainPanel.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Settings.h"
#include "game/battle/GameManager.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/core/CallBack.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/BindClick.h"
#include "game/framework/ui/PanelLook.h"
#include "game/framework/ui/UIManager.h"
#include "game/menus/progression/RankRules.h"

#include <functional>
#include <string>

namespace game {

namespace {
void SetLabelColor(engine::SceneObject* button, engine::Color color)
{
    if (!button) return;
    if (engine::Transform* label = button->GetTransform()->Find("Text"))
        if (auto* text = label->GetSceneObject()->GetComponent<engine::Text>()) text->color = color;
}

// The four content tabs replace one another in the frame's middle; every other panel opened by number lies over
// the tab, so whatever closes it shows that tab again.
bool IsTab(UIPanelType type)
{
    return type == UIPanelType::UIMainContentPanel || type == UIPanelType::UIWeaponStore ||
           type == UIPanelType::UISkillPanel || type == UIPanelType::UIShopPanel;
}

// Keeps whatever the atlas returns under its id, so each cache asks for an id once, even when
// there is no image to show it.
void ShowCachedSprite(std::map<int, std::shared_ptr<engine::Sprite>>& cache, SpriteAtlasEnum atlas, int id,
                      engine::Image* image)
{
    auto found = cache.find(id);
    if (found == cache.end())
        found = cache.emplace(id, MediumManager::Instance()->GetUISprite(atlas, std::to_string(id))).first;
    if (image) image->sprite = found->second;
}
}  // namespace

void UIMainPanel::Awake() { Instance = this; }

// A failed search stores nothing, so the next call looks again, and callers must accept null.
engine::Transform* UIMainPanel::EffectCanvasTransform()
{
    if (!effectCanvasTransform)
        if (engine::SceneObject* effectPanel = engine::SceneObject::Find("UICanvas/EffectPanel"))
            effectCanvasTransform = effectPanel->GetTransform();
    return effectCanvasTransform.Get();
}

void UIMainPanel::Start()
{
    // Runs before the listeners exist, so a broadcast made during the first show does not reach
    // this panel; OnEnter refreshes the texts itself after FirstShow.
    OnEnter();
    BindButtons();
    AddListeners();
    // A missing button leaves a null entry, which keeps the others at their indexes.
    list_Btn = {btn_Stage ? btn_Stage->GetSceneObject() : nullptr, btn_Shop ? btn_Shop->GetSceneObject() : nullptr,
                btn_Weapon ? btn_Weapon->GetSceneObject() : nullptr, btn_Skill ? btn_Skill->GetSceneObject() : nullptr};
}

void UIMainPanel::OnEnter()
{
    PanelLook::Show(*this, canvasGroup);
    // A null save marks the first show. FirstShow sets it, so it must come before the lines that
    // read through save.
    if (!save) FirstShow();
    FreshMoneyText(0);
    FreshName();
    FreshPlayerPower();
    SetAvatar(save->PlayerData.PlayerAvatar);
    SetFlag(save->PlayerData.PlayerFlag);
    AudioManager::Instance()->ChangeBgm(AudioType::mainbgm);
}

void UIMainPanel::FirstShow()
{
    save = &SaveData::Instance();
    // This value is no tab, so OpenFirstPanel does not take the home tab as already open.
    NowPanelType = UIPanelType::UIMainPanel;
    engine::Log::Info("OnEnter First....");
    GameManager::Instance()->RestoreBattleReward();
    OpenFirstPanel();
    // Back from a round, or started again during a tournament: the arena settles it and offers the next round.
    GameManager::Instance()->RestoreTournament();
    // The fight panel is no tab, so it lies over the home tab opened above; that order must stay.
    if (GameManager::Instance()->IsMatching) OpenPanel(static_cast<int>(UIPanelType::UIFightPanel));
    list_ExpImage.clear();
    if (ExpParent)
        for (int i = 0; i < ExpParent->GetChildCount(); ++i)
            list_ExpImage.emplace_back(ExpParent->GetChild(i)->GetSceneObject()->GetComponent<engine::Image>());
    CheckStageOpen();
}

void UIMainPanel::OnExit() { PanelLook::Hide(*this, canvasGroup, 0.1f, false); }

void UIMainPanel::BindButtons()
{
    // The click handler keeps its own copies of the button Ref and the type, since it runs after
    // this function has returned.
    const auto tab = [this](const engine::Ref<engine::Button>& button, UIPanelType panelType) {
        BindClick(button, this, [button, panelType](UIMainPanel& frame) { frame.ClickTab(panelType, button.Get()); });
    };
    tab(btn_Stage, UIPanelType::UIMainContentPanel);
    tab(btn_Weapon, UIPanelType::UIWeaponStore);
    tab(btn_Skill, UIPanelType::UISkillPanel);
    tab(btn_Shop, UIPanelType::UIShopPanel);
    BindClick(btn_Edit, this, std::mem_fn(&UIMainPanel::Edit));
    BindClick(btn_Avatar, this, std::mem_fn(&UIMainPanel::OpenAvatar));
    BindClick(btn_Setting, this, std::mem_fn(&UIMainPanel::Setting));
    BindClick(btn_Rank, this, std::mem_fn(&UIMainPanel::OpenRank));
}

void UIMainPanel::AddListeners()
{
    EventCenter::AddListener(EventTypeEnum::FreshPlayerMoney, CallBack<int>(this, &UIMainPanel::FreshMoneyText));
    EventCenter::AddListener(EventTypeEnum::SetPlayerAvatar, CallBack<int>(this, &UIMainPanel::SetAvatar));
    EventCenter::AddListener(EventTypeEnum::SetPlayerFlag, CallBack<int>(this, &UIMainPanel::SetFlag));
    EventCenter::AddListener(EventTypeEnum::FreshPlayerName, CallBack<>(this, &UIMainPanel::FreshName));
    EventCenter::AddListener(EventTypeEnum::FreshPlayerPower, CallBack<>(this, &UIMainPanel::FreshPlayerPower));
    listening = true;
}

// The callbacks are built anew here, so removal depends on the same object and method as in
// AddListeners, and a listener added there needs its line here. The flag makes a second call, or
// one before Start, do nothing.
void UIMainPanel::RemoveListeners()
{
    if (!listening) return;
    listening = false;
    EventCenter::RemoveListener(EventTypeEnum::FreshPlayerMoney, CallBack<int>(this, &UIMainPanel::FreshMoneyText));
    EventCenter::RemoveListener(EventTypeEnum::SetPlayerAvatar, CallBack<int>(this, &UIMainPanel::SetAvatar));
    EventCenter::RemoveListener(EventTypeEnum::SetPlayerFlag, CallBack<int>(this, &UIMainPanel::SetFlag));
    EventCenter::RemoveListener(EventTypeEnum::FreshPlayerName, CallBack<>(this, &UIMainPanel::FreshName));
    EventCenter::RemoveListener(EventTypeEnum::FreshPlayerPower, CallBack<>(this, &UIMainPanel::FreshPlayerPower));
}

void UIMainPanel::OnDestroy()
{
    RemoveListeners();
    // A newer frame may already have put itself here in Awake, and that entry must stay.
    if (Instance.Get() == this) Instance.Reset();
}

void UIMainPanel::Update()
{
    // Developer shortcuts, only in a developer build's settings.
    if (!engine::Settings::Current().GetBool("DeveloperMode", false)) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::P)) SaveData::Instance().PlayerData.PlayerPower += 1000;
    if (engine::Input::GetKeyDown(engine::KeyCode::O)) {
        const auto& bag = SaveData::Instance().PlayerData.PlayerSpaceEquipList;
        if (bag)
            for (const auto& item : *bag)
                engine::Log::Info(item ? item->Name : std::string("(empty)"));
    }
}

void UIMainPanel::ClickTab(UIPanelType panelType, engine::Button* button)
{
    MediumManager::Instance()->ShowInterstitialInPanel();
    AudioManager::Instance()->PlaySound(AudioType::click);
    OpenPanel(static_cast<int>(panelType));
    SetBtnClick(button ? button->GetSceneObject() : nullptr);
}

// Bypasses OpenPanel, so NowPanelType and the highlighted tab stay as they are.
void UIMainPanel::ClickPush(UIPanelType panelType)
{
    AudioManager::Instance()->PlaySound(AudioType::click);
    UIManager::Instance()->PushPanel(panelType);
}

void UIMainPanel::Edit() { ClickPush(UIPanelType::UIAvatarPanel); }
void UIMainPanel::OpenAvatar() { ClickPush(UIPanelType::UIAvatarPanel); }
void UIMainPanel::Setting() { ClickPush(UIPanelType::UISettingPanel); }
void UIMainPanel::OpenRank() { ClickPush(UIPanelType::UIRankPanel); }

void UIMainPanel::OpenPanel(int panelType)
{
    // Checked before the cast because scene buttons pass a plain number.
    if (panelType < 0 || panelType >= UIPanelTypeCount) {
        engine::Log::Error("OpenPanel: no panel kind " + std::to_string(panelType) + "; nothing opens");
        return;
    }
    const auto type = static_cast<UIPanelType>(panelType);
    UIManager* manager = UIManager::Instance();
    const std::string top = manager->GetTopPanel().value_or(std::string());
    if (!IsTab(type)) {
        if (top != ToString(type)) manager->PushPanel(type);
        return;
    }
    // The recorded tab counts as on top if its type name occurs anywhere in the top panel's name;
    // an empty stack does not count.
    const bool nowOnTop = !top.empty() && top.find(ToString(NowPanelType)) != std::string::npos;
    // A dialog closed by its own button may be opened again.
    if (type == NowPanelType && nowOnTop) return;
    engine::Log::Info("当前栈顶的Panel名字是:" + top);
    // Only the recorded tab is popped. Going from home to the shop pops home and pushes the shop;
    // with a dialog on top nothing is popped and the new tab goes over it.
    if (nowOnTop) manager->PopPanel(top);
    manager->PushPanel(type);
    NowPanelType = type;
}

void UIMainPanel::CheckStageOpen()
{
    MediumManager* medium = MediumManager::Instance();
    // The flag works once: it is lowered after the push, so a later call opens nothing until it is
    // raised again.
    if (!medium->IsStageFinishedOpCard) return;
    medium->isJustOpenCard = false;
    // Holds back star animations such as UIMatchPanel's, which wait while it is set.
    medium->isRewardShowOpen = true;
    UIManager::Instance()->PushPanel(UIPanelType::UIGetRewardPanel);
    medium->IsStageFinishedOpCard = false;
}

void UIMainPanel::FreshMoneyText(int which)
{
    const PlayerData& player = SaveData::Instance().PlayerData;
    if (which != 2)
        if (engine::Text* text = text_Money.Get()) text->text = std::to_string(player.PlayerMoney);
    if (which != 1)
        if (engine::Text* text = text_Gold.Get()) text->text = std::to_string(player.PlayerGold);
}

void UIMainPanel::FreshName()
{
    const std::string& name = SaveData::Instance().PlayerData.PlayerName;
    engine::Log::Info(name);
    if (engine::Text* text = text_Name.Get()) text->text = name;
}

void UIMainPanel::FreshPlayerPower()
{
    SaveData& data = SaveData::Instance();
    const int stars = RankRules::StarTotal(data.RankBestPoint, data.RankBestLevel);
    // LastPower holds the previous star total, and 0 means none is known yet, so the first call
    // gives no tip. Each star counts 10: going from 12 to 15 broadcasts 30. The new total may be
    // stored only after this comparison.
    if (data.LastPower != 0 && stars != data.LastPower)
        EventCenter::Broadcast<int>(EventTypeEnum::ShowPowerTips, (stars - data.LastPower) * 10);
    data.LastPower = stars;
    if (engine::Text* text = text_Rank.Get()) text->text = std::to_string(RankRules::WorldRank(data.totalRank, stars));
}

void UIMainPanel::SetAvatar(int id)
{
    ShowCachedSprite(AvatarDic, SpriteAtlasEnum::AvatarAtlas, id, image_Avatar.Get());
}

void UIMainPanel::SetFlag(int id) { ShowCachedSprite(FlagDic, SpriteAtlasEnum::CountryAtlas, id, image_Flag.Get()); }

// The old label turns white before the new one is coloured. SetLabelColor accepts null, which
// covers the first selection.
void UIMainPanel::SetBtnClick(engine::SceneObject* button)
{
    if (button == NowSelectBtn.Get()) return;
    SetLabelColor(NowSelectBtn.Get(), engine::Color::White());
    if (!button) {
        NowSelectBtn.Reset();
        return;
    }
    SetLabelColor(button, SelectColor);
    NowSelectBtn = button;
    engine::Log::Info(button->GetName());
}

void UIMainPanel::OpenFirstPanel()
{
    OpenPanel(static_cast<int>(UIPanelType::UIMainContentPanel));
    // OpenPanel does not move the highlight, so it is set here.
    SetBtnClick(btn_Stage ? btn_Stage->GetSceneObject() : nullptr);
}

void UIMainPanel::OpenBox() { StartRoutine(OpenBoxRoutine()); }

// After 0.7 seconds the box gives way to the burst and the level reward panel opens; a missing box
// or burst does not stop the panel.
engine::Routine UIMainPanel::OpenBoxRoutine()
{
    co_await engine::WaitForSeconds(0.7f);
    AudioManager::Instance()->PlaySound(AudioType::levelup);
    if (BoxItem) BoxItem->SetActive(false);
    if (OpenBoxPar) OpenBoxPar->Play();
    UIManager::Instance()->PushPanel(UIPanelType::UILevelRewardPanel);
}

}  // namespace game
