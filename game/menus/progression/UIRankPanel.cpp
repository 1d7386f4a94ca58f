/*
 * Fills the player's row and places the list around it, one frame end after opening. If the star
 * total equals the one saved at the last showing, the list jumps straight to the place; otherwise
 * ShowMove counts the place, runs the list and plays ticks. The new place and total are stored
 * only when that count completes, so until then a new opening compares with the old total and
 * shows the move again.
 */
#include "game/menus/progression/UIRankPanel.h"

#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenTo.h"
#include "engine/ui/RecyclingListItem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UITweens.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/BindClick.h"
#include "game/framework/ui/PanelLook.h"
#include "game/menus/progression/RankRules.h"

#include <algorithm>
#include <functional>
#include <string>

namespace game {

namespace {
constexpr float CountSeconds = 1.5f;

void ShowGraphic(engine::Graphic* graphic, bool shown)
{
    if (graphic) graphic->GetSceneObject()->SetActive(shown);
}
}  // namespace

void UIRankPanel::Start() { SetUp(); }

// Called from both Start and OnEnter, whichever comes first; the flag keeps the list and the click
// from being set up twice.
void UIRankPanel::SetUp()
{
    if (setUp) return;
    setUp = true;
    if (engine::RecyclingListView* list = rankListView.Get()) {
        // The list gets -1 instead of a row count, and OnGetItemByIndex sets the limits itself by
        // returning null outside 0 to totalRank - 1.
        list->InitListView(
            -1, [this](engine::RecyclingListView& view, int index) { return OnGetItemByIndex(view, index); });
        list->speedCurve = curve;
        if (engine::ScrollRect* scroll = list->GetScrollRect()) scroll->vertical = false;
    }
    BindClick(btn_Back, this, [](UIRankPanel& panel) {
        AudioManager::Instance()->PlaySound(AudioType::click);
        panel.ClosePanel();
    });
}

void UIRankPanel::OnEnter()
{
    GetSceneObject()->SetActive(true);
    PanelLook::Show(*this, canvasGroup);
    SetUp();
    if (engine::CanvasGroup* group = canvasGroup.Get()) engine::TweenFade(group, 1.0f, 0.3f);
    StartRoutine(SetMyDataAtFrameEnd());
}

void UIRankPanel::OnExit()
{
    engine::CanvasGroup* group = GetComponentInChildren<engine::CanvasGroup>(true);
    if (group) {
        // The opening fade is stopped before alpha is set, or it could go on writing to the hidden
        // panel.
        engine::KillTweens(group, false);
        group->alpha = 0.0f;
    }
    GetSceneObject()->SetActive(false);
}

engine::Routine UIRankPanel::SetMyDataAtFrameEnd()
{
    co_await engine::WaitForEndOfFrame();
    SetMyData();
}

engine::RecyclingListItem* UIRankPanel::OnGetItemByIndex(engine::RecyclingListView& list, int index)
{
    const int total = SaveData::Instance().totalRank;
    if (index < 0 || index >= total) return nullptr;
    engine::RecyclingListItem* row = list.NewListViewItem("item_Rank");
    if (RankItem* item = row ? row->GetComponent<RankItem>() : nullptr) item->SetItemData(index, total);
    return row;
}

// The inner max keeps the upper bound at 0 for an empty list, as clamp needs a bound that isn't
// below the lower one.
int UIRankPanel::ClampRow(int row) const { return std::clamp(row, 0, std::max(SaveData::Instance().totalRank - 1, 0)); }

void UIRankPanel::SetMyData()
{
    SaveData& save = SaveData::Instance();
    const PlayerData& player = save.PlayerData;
    const MediumManager* medium = MediumManager::Instance();
    const int stars = RankRules::StarTotal(save.RankBestPoint, save.RankBestLevel);
    if (RankItem* mine = MyRank.Get()) {
        if (engine::Text* name = mine->text_Name.Get()) name->text = player.PlayerName;
        if (engine::Image* flag = mine->image_Country.Get())
            flag->sprite = medium->GetUISprite(SpriteAtlasEnum::CountryAtlas, std::to_string(player.PlayerFlag));
        if (engine::Image* avatar = mine->image_Avatar.Get())
            avatar->sprite = medium->GetUISprite(SpriteAtlasEnum::AvatarAtlas, std::to_string(player.PlayerAvatar));
        if (engine::Text* rank = mine->text_Rank.Get()) rank->text = std::to_string(player.NowRank);
        // The power is ten times the stars, made by adding a digit: 37 stars read "370".
        if (engine::Text* power = mine->text_Power.Get()) power->text = std::to_string(stars) + "0";
        mine->SetRankIcon(std::clamp(save.RankLevel, 1, 31));
    }
    const int place = RankRules::WorldRank(save.totalRank, stars);
    engine::RecyclingListView* list = rankListView.Get();
    if (stars == save.LastRankPower) {
        if (RankItem* mine = MyRank.Get()) {
            ShowGraphic(mine->image_Up.Get(), false);
            ShowGraphic(mine->image_Down.Get(), false);
            ShowGraphic(mine->text_AddRank.Get(), false);
        }
        // With 1000 rows, place 100 is row 900 and the list goes to row 895, five before the
        // player's.
        if (list) list->MovePanelToItemIndex(ClampRow(RowOfPlace(save.totalRank, place) - 5));
        return;
    }
    ShowMove(player.NowRank, place, stars);
}

// Two tweens of equal length run side by side: the first counts the place shown in the player's
// row, the second only drives the ticks and stores the result at its end.
void UIRankPanel::ShowMove(int oldPlace, int place, int stars)
{
    SaveData& save = SaveData::Instance();
    RankItem* mine = MyRank.Get();
    const engine::Ref<RankItem> row(mine);
    int shown = oldPlace;
    engine::TweenTo<int>(
        this, [shown]() { return shown; },
        [row](int value) {
            if (RankItem* item = row.Get(); item && item->text_Rank) item->text_Rank->text = std::to_string(value);
        },
        place, CountSeconds);
    tempTime = 0.0f;
    tempTime2 = 0.0f;
    const engine::Ref<UIRankPanel> self(this);
    // The value of this tween is thrown away; it is there for its update and completion calls.
    engine::TweenTo<int>(
        this, [] { return 0; }, [](int) {}, oldPlace - place, CountSeconds)
        .OnUpdate([self] {
            if (UIRankPanel* panel = self.Get()) panel->UpdateListItem();
        })
        .OnComplete([place, stars] {
            SaveData& data = SaveData::Instance();
            data.PlayerData.NowRank = place;
            data.LastRankPower = stars;
        });
    // Read now, because the completion call overwrites LastRankPower.
    const bool rose = save.LastRankPower < stars;
    if (mine) {
        ShowGraphic(mine->image_Up.Get(), rose);
        ShowGraphic(mine->image_Down.Get(), !rose);
        ShowGraphic(mine->text_AddRank.Get(), true);
        // A smaller place is better: from 120 to 100 reads "+20", from 100 to 130 reads "-30".
        if (engine::Text* change = mine->text_AddRank.Get())
            change->text = rose ? "+" + std::to_string(oldPlace - place) : "-" + std::to_string(place - oldPlace);
    }
    // The run covers 50 rows either way. With the final row at 895, a rise starts at 845 and moves
    // up the indices, a fall starts at 945 and moves down. Near the ends of the list ClampRow
    // shortens it.
    const int offset = rose ? -55 : 45;
    if (engine::RecyclingListView* list = rankListView.Get()) {
        list->MovePanelToItemIndex(ClampRow(RowOfPlace(save.totalRank, place) + offset));
        list->SnapToItemIndex(ClampRow(RowOfPlace(save.totalRank, place) - 5), SnapSpeed);
    }
}

void UIRankPanel::UpdateListItem()
{
    const float dt = engine::Time::DeltaTime();
    tempTime += dt;
    tempTime2 += dt;
    // The gap between ticks shrinks as the curve rises: a value of 1 gives a tick after 0.1
    // seconds, a value of 2 after 0.05. tempTime runs on through the whole move, tempTime2
    // restarts at each tick.
    if (tempTime2 > 0.1f / curve.Evaluate(tempTime)) {
        AudioManager::Instance()->PlaySound(AudioType::citiao);
        tempTime2 = 0.0f;
    }
}

}  // namespace game
