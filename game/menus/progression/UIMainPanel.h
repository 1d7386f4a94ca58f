#pragma once
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/UIBase.h"
#include "game/framework/ui/UIPanelType.h"

#include <map>
#include <memory>
#include <vector>

namespace game {

class SaveData;

// The menu scene's frame: the top bar (money, gold bars, name, world rank, avatar, flag) and the tabs that switch
// the content panel under it. It is placed in the scene, shows itself before its first frame, opens the home tab
// and a pending battle reward, and is the target of the currency fly-in.
class UIMainPanel : public UIBase
{
public:
    static inline engine::Ref<UIMainPanel> Instance;  // the menu scene's frame; none outside that scene

    engine::Ref<engine::CanvasGroup> canvasGroup;
    UIPanelType NowPanelType = UIPanelType::UIMainPanel;  // the tab OpenPanel opened last
    engine::Ref<engine::SceneObject> NowSelectBtn;        // the tab button whose label is highlighted

    engine::Ref<engine::Text> text_Money;
    engine::Ref<engine::Text> text_Gold;
    engine::Ref<engine::Text> text_Name;
    engine::Ref<engine::Text> text_Rank;
    engine::Ref<engine::Image> image_Avatar;
    engine::Ref<engine::Image> image_Flag;
    engine::Ref<engine::Image> image_Money;  // its parent object is the money counter
    engine::Ref<engine::Image> image_Gold;   // its parent object is the gold counter
    engine::Ref<engine::Button> btn_Stage, btn_Weapon, btn_Skill, btn_Shop;
    engine::Ref<engine::Button> btn_Edit, btn_Avatar, btn_Setting, btn_Rank;
    engine::Ref<engine::Transform> ExpParent;  // star slots beside the rank, targets of the lobby's flying stars
    std::vector<engine::Ref<engine::Image>> list_ExpImage;
    engine::Color SelectColor{248.0f / 255.0f, 202.0f / 255.0f, 14.0f / 255.0f, 1.0f};
    std::vector<engine::Ref<engine::SceneObject>> list_Btn;  // Stage, Shop, Weapon, Skill
    std::map<int, std::shared_ptr<engine::Sprite>> AvatarDic;
    std::map<int, std::shared_ptr<engine::Sprite>> FlagDic;
    engine::Ref<engine::SceneObject> BoxItem;
    engine::Ref<engine::ParticleSystem> OpenBoxPar;
    engine::Ref<engine::Button> btn_Box;
    SaveData* save = nullptr;  // none until the first show

    // "UICanvas/EffectPanel", the parent of the fly-in bursts; found on first use, when the whole canvas is awake.
    engine::Transform* EffectCanvasTransform();

    void OnEnter() override;
    void OnExit() override;

    // Switches the content tab to the panel kind of that number; any other kind opens over the tab, which shows
    // again when that panel closes. Scene buttons bind it with a number.
    void OpenPanel(int panelType);
    // Opens the reward-card panel for the reward a won battle left.
    void CheckStageOpen();
    // 1 the money text, 2 the gold text, anything else both.
    void FreshMoneyText(int which);
    void FreshName();
    void FreshPlayerPower();
    void SetAvatar(int id);
    void SetFlag(int id);
    void Edit();
    void OpenAvatar();
    void Setting();
    void OpenRank();
    // Moves the label highlight to `button` (none clears it).
    void SetBtnClick(engine::SceneObject* button);
    void OpenFirstPanel();
    void OpenBox();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FirstShow();
    void BindButtons();
    void AddListeners();
    void RemoveListeners();
    void ClickTab(UIPanelType panelType, engine::Button* button);
    void ClickPush(UIPanelType panelType);
    engine::Routine OpenBoxRoutine();

    bool listening = false;
    engine::Ref<engine::Transform> effectCanvasTransform;
};

}  // namespace game
