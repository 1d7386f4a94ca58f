#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/UIBase.h"
#include "game/menus/progression/MatchButtonLook.h"
#include "game/menus/progression/MatchMemberBtn.h"
#include "game/menus/progression/Message.h"
#include "game/menus/progression/RankStarItem.h"
#include "game/menus/progression/StarCollectionMove.h"

#include <vector>

namespace game {

// The team-match lobby: the player's card and rank, the team size, and the start that opens the match-start
// panel and reveals the generated team-mates while it waits. Points still pending when it opens are applied by
// its own rule, with a star animation.
class UIMatchPanel : public UIBase
{
public:
    engine::Ref<engine::Button> btn_Chalange;    // children "BeginContent" (idle) and "TimerContent" (matching)
    engine::Ref<engine::SceneObject> _teamMate;  // its child "1" holds the member cards
    engine::Ref<engine::SceneObject> _streak;
    engine::Ref<engine::Text> _streakCount;
    engine::Ref<engine::Image> _rankIcon;
    engine::Ref<engine::Text> _rankName;
    engine::Ref<engine::Transform> _starParent;
    engine::Ref<StarCollectionMove> _starFlyContrl;
    engine::Ref<MatchMemberBtn> _memBerThreeBtn;
    engine::Ref<MatchMemberBtn> _memBerFourBtn;
    engine::Ref<MatchMemberBtn> _memBerFiveBtn;
    engine::Ref<engine::Button> btn_AddRankLevel;
    engine::Ref<engine::Button> btn_SubRankLevel;
    engine::Ref<engine::Button> btn_AddGold;

    std::vector<engine::Ref<Message>> _roundOne1List;
    std::vector<engine::Ref<RankStarItem>> _rankStarList;
    MatchButtonLook _startLook;
    int _showStarIndex = -1;
    int _flyStarCount = 0;

    void OnEnter() override;
    void OnExit() override;

    void BeginClick();
    void StartToRankMatch();
    void FreshMemberBtns();
    void SetRankInfo();
    void AddRankLevel();
    void SubRankLevel();
    void AddGold();
    bool Matching() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void SetUp();
    void ShowRankName();
    void ShowRankIcon(int level);
    void FillFromRoster();
    engine::Routine AutoMatchFill();
    engine::Routine PlayersInit();
    engine::Routine ShowAddStar(int addLevel, int s0, int s1, bool starFly);
    engine::Routine LightStars(int from, int count);
    void FlyStars();
    static void StarFlyPerFinished(int arrived, bool isDestroy);

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::RoutineHandle reveal;
    bool setUp = false;
    bool listening = false;
};

}  // namespace game
