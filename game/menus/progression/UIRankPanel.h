#pragma once
#include "engine/core/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RecyclingListView.h"
#include "game/framework/ui/UIBase.h"
#include "game/menus/progression/RankItem.h"

namespace game {

// The world leaderboard, generated on the device: SaveData::totalRank rows whose power grows linearly to the top,
// and the player's row, whose place follows from the star total on the same scale. When the star total changed
// since the last showing, the place counts to its new value and the list runs past the rows to it.
class UIRankPanel : public UIBase
{
public:
    static constexpr float SnapSpeed = 2500.0f;

    engine::Ref<engine::RecyclingListView> rankListView;  // its row template is "item_Rank"
    engine::AnimationCurve curve;                         // the snap's speed factor over seconds
    engine::Ref<RankItem> MyRank;
    engine::Ref<engine::Button> btn_Back;
    float tempTime = 0.0f;
    float tempTime2 = 0.0f;

    void OnEnter() override;
    void OnExit() override;

    void SetMyData();
    void UpdateListItem();
    // The list row that shows place `place`.
    static int RowOfPlace(int totalRank, int place) { return totalRank - place; }

protected:
    void Start() override;

private:
    void SetUp();
    engine::RecyclingListItem* OnGetItemByIndex(engine::RecyclingListView& list, int index);
    engine::Routine SetMyDataAtFrameEnd();
    void ShowMove(int oldPlace, int place, int stars);
    // A row inside the list: a target before the first row goes to the first, one past the last to the last.
    int ClampRow(int row) const;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    bool setUp = false;
};

}  // namespace game
