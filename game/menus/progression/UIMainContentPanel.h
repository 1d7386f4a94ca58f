#pragma once
#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/data/GunData.h"
#include "game/framework/ui/UIBase.h"
#include "game/framework/ui/mTextAdd.h"
#include "game/menus/progression/RankStarItem.h"
#include "game/menus/progression/StarBoxItem.h"

#include <array>
#include <memory>
#include <vector>

namespace game {

class SaveData;

// The home tab: the rank level with its seven stars and three star boxes (browsable back to level 1), the rank
// points of the last battle played onto them, the ten-minute timed box, the main and sub gun pickers with their
// wear, and the start button of a five-a-side team match. Its first show in a menu visit also runs the rate check
// and the free-gun offer, once the overlays before them are closed.
class UIMainContentPanel : public UIBase
{
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    int dig = 10;  // minutes of the timed box
    engine::DateTime dt;
    engine::DateTime _dateTime;
    engine::TimeSpan _timeSpan;
    bool isCease = false;  // the timed box is ready
    engine::Ref<engine::SceneObject> _TimeReward;
    engine::Ref<engine::Text> _timeText;
    engine::Ref<engine::Image> img_Advertising;
    engine::Ref<engine::Button> btn_Start, btn_Setting;
    engine::Ref<engine::Button> btn_MainWeapon_Left, btn_MainWeapon_Right, btn_SubWeapon_Left, btn_SubWeapon_Right;
    engine::Ref<engine::Button> btn_Stage_Left, btn_Stage_Right;
    std::array<engine::Ref<engine::Text>, 2> weaponNames;    // main, sub
    std::array<engine::Ref<engine::Image>, 2> weaponImages;  // main, sub
    engine::Ref<engine::Image> _arrows;
    engine::Ref<engine::Text> _HotAttack;
    engine::Ref<engine::Image> _arrows1;
    engine::Ref<engine::Text> _HotAttack1;
    engine::Ref<mTextAdd> _TitleText;
    engine::Ref<engine::Image> img_StageBG;
    engine::Ref<engine::Image> _rankIcon;  // its child "RankUp" marks a level-up
    engine::Ref<engine::Text> _currentLevel;
    engine::Ref<engine::Image> _starSlider;  // filled by stars / 7; its left edge is where the fill starts
    engine::Ref<engine::Text> _startSliderText;
    engine::Ref<engine::Transform> _starParent;
    std::vector<engine::Ref<RankStarItem>> _rankStarList;
    std::array<engine::Ref<StarBoxItem>, 3> StarBoxItems;
    int _showStarIndex = -1;
    int _currentStageID = 1;
    engine::Ref<engine::SceneObject> effect_Star;  // the flying star; a child of the slider
    engine::Ref<engine::SceneObject> click_Mask;
    engine::Ref<engine::SceneObject> _startMask;
    std::vector<std::shared_ptr<GunData>> gunDatas;
    int mainweaponIndex = 0;
    int subweaponIndex = 0;
    SaveData* save = nullptr;  // none until the first show

    void OnEnter() override;
    void OnResume() override;
    void OnExit() override;

    void FreshStageShow();
    void FreshStageByID(int stageID);
    void ChangeStage(int direct);
    void ChangeMainWeapon(int direct);
    void ChangeSubWeapon(int direct);
    void ShowSelectWeaponInfo(int i);
    void FreshWeaponsShow();
    void GameStart();
    // The star animation, a star box or a reward card still shows: a match started now would lose what they hold.
    bool Busy() const;
    void AutoStartMatch();
    void TimerRewardClick();
    void GetTimerReward();
    void Refresh();
    void ShowMask(bool show);
    void Setting();

    // The star animation of a battle's rank points: levels gained, stars before and after.
    engine::Routine ShowAddStar(int addLevel, int initStarCount, int currentStarCount);
    // One star flying from a world position to a point of the flying star's parent.
    void ShowStarFlay(engine::Vector3 initPos, engine::Vector3 endPos, float duration);
    engine::Routine ShowRatePanel();
    engine::Routine ShowFreeWeapon();
    engine::Routine ShowStartMask();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BindButtons();
    void AddListeners();
    void RemoveListeners();
    void ShowTimedBox();
    void ApplyPendingRankPoints(int levelBefore, int starsBefore);
    // Title, level picture, level text and rank icon of level `level` with `stars`.
    void ShowLevelHeader(int level, int stars);
    // The header, the slider and the stars.
    void ShowLevel(int level, int stars);
    void SetBoxes(int stage, int stars);
    void SetBoxesLit(int stage, bool lit);
    void StartRankChecks();
    engine::Routine PayKeptLevelGifts();
    void OpenLevelGift();
    // The menu may open with the soldier hidden under a lobby; once the home is on top again he stands there.
    static void ShowSoldier();
    engine::Routine RefreshRoutine();
    engine::Routine AddStars(int from, int count);
    engine::Vector3 SliderFillEnd() const;
    bool OverlaysClear() const;
    bool RewardShowing() const;

    engine::RoutineHandle refreshRoutine;
    bool listening = false;
    bool starsShowing = false;  // the star animation runs, with the boxes and gift it may open
};

}  // namespace game
