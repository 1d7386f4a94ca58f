// The home tab's rank display and its star animation.
#include "game/menus/progression/UIMainContentPanel.h"

#include "engine/core/Mathf.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "game/battle/GameManager.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/UIManager.h"
#include "game/menus/progression/RankRules.h"

#include <algorithm>
#include <string>

namespace game {

namespace {
constexpr float StarStep = 0.25f;  // seconds between the beats of a star lighting and flying off
constexpr int LastGiftLevel = 8;   // the level-up gift comes while the best level is this or less

// Reads the best level at the moment of the call: ApplyPendingRankPoints counts the gift by it and
// ShowAddStar later opens the gift by it, so both agree only while that level stays put.
bool HasLevelGift(int levelsGained) { return levelsGained >= 1 && SaveData::Instance().RankBestLevel <= LastGiftLevel; }
}  // namespace

// Draws the rank as it stood before any pending points, then lets ShowAddStar play the change. The
// old level and stars must be read before ApplyPendingRankPoints alters the save.
void UIMainContentPanel::FreshStageShow()
{
    SaveData& data = SaveData::Instance();
    const int levelBefore = data.RankLevel;
    const int starsBefore = RankRules::StarsOf(data.RankPoint);
    // The list is rebuilt from the children on each call; without this a second call would hold
    // every star twice.
    _rankStarList.clear();
    if (_starParent)
        for (int i = 0; i < _starParent->GetChildCount(); ++i)
            if (auto* star = _starParent->GetChild(i)->GetSceneObject()->GetComponent<RankStarItem>()) {
                star->Init();
                _rankStarList.emplace_back(star);
            }
    ShowLevel(levelBefore, starsBefore);
    const int points = data.RankPoint;
    // Boxes 0, 1 and 2 are set from 30, 50 and 70 points on, and take the stage as the level minus
    // one.
    for (int box = 0; box < 3; ++box)
        if (StarBoxItem* item = StarBoxItems[static_cast<std::size_t>(box)].Get())
            item->SetState(levelBefore - 1, box, points > 29 + 20 * box);
    // Index of the last lit star, -1 with none lit; ShowAddStar starts lighting at the one after
    // it.
    _showStarIndex = starsBefore - 1;
    GameManager* manager = GameManager::Instance();
    manager->IsRankMatching = false;
    _currentStageID = data.RankBestLevel;
    if (manager->RankAddPoint != 0)
        ApplyPendingRankPoints(levelBefore, starsBefore);
    else
        StartRankChecks();
}

// Changes the save data at once and leaves only the display to the routine, so an animation cut
// short loses no points.
void UIMainContentPanel::ApplyPendingRankPoints(int levelBefore, int starsBefore)
{
    SaveData& data = SaveData::Instance();
    GameManager* manager = GameManager::Instance();
    const RankRules::PointsApplied applied = RankRules::ApplyRankPoints(data, manager->RankAddPoint);
    // Kept with the points: a close before the gift panel opens leaves it to be paid at the next start.
    if (HasLevelGift(applied.levelsGained)) data.UnRecievedLevelGiftCount += 1;
    StartRoutine(ShowAddStar(data.RankLevel - levelBefore, starsBefore, applied.starsAfter));
    manager->RankAddPoint = 0;
    _currentStageID = data.RankBestLevel;
}

void UIMainContentPanel::ShowLevelHeader(int level, int stars)
{
    if (mTextAdd* title = _TitleText.Get()) title->SetValue("1008", " " + std::to_string(level));
    MediumManager* medium = MediumManager::Instance();
    // The pictures repeat every ten levels: level 10 gives Stage10 and level 11 gives Stage1. The
    // added 10 keeps the remainder from going negative, so level 0 gives Stage10 as well.
    if (engine::Image* picture = img_StageBG.Get())
        picture->sprite =
            medium->GetUISprite(SpriteAtlasEnum::ModeAtlas, "Stage" + std::to_string(((level - 1) % 10 + 10) % 10 + 1));
    if (engine::Text* text = _currentLevel.Get()) text->text = std::to_string(level) + " - " + std::to_string(stars);
    if (engine::Image* icon = _rankIcon.Get())
        icon->sprite = medium->GetUISprite(SpriteAtlasEnum::RankIconAtlas, std::to_string(std::clamp(level, 1, 31)));
}

// Sets everything at once, with no animation. The label's 7 is written out while the fill divides
// by RankRules::StarsPerLevel, so the two must change together.
void UIMainContentPanel::ShowLevel(int level, int stars)
{
    ShowLevelHeader(level, stars);
    if (engine::Image* slider = _starSlider.Get())
        slider->fillAmount = static_cast<float>(stars) / RankRules::StarsPerLevel;
    if (engine::Text* text = _startSliderText.Get()) text->text = std::to_string(stars) + "/7";
    for (std::size_t i = 0; i < _rankStarList.size(); ++i)
        if (RankStarItem* star = _rankStarList[i].Get()) star->StarShowInit(static_cast<int>(i) < stars);
}

// Box 0 needs 3 stars, box 1 needs 5 and box 2 needs 7, so 5 stars set the first two. The stage
// counts from zero.
void UIMainContentPanel::SetBoxes(int stage, int stars)
{
    for (int box = 0; box < 3; ++box)
        if (StarBoxItem* item = StarBoxItems[static_cast<std::size_t>(box)].Get())
            item->SetState(stage, box, stars > 2 + 2 * box);
}

void UIMainContentPanel::SetBoxesLit(int stage, bool lit)
{
    for (int box = 0; box < 3; ++box)
        if (StarBoxItem* item = StarBoxItems[static_cast<std::size_t>(box)].Get()) item->SetState(stage, box, lit);
}

void UIMainContentPanel::ChangeStage(int direct)
{
    const int best = SaveData::Instance().RankBestLevel;
    // Holds the id between 1 and the best level: with best 5, a step of 1 from 5 stays at 5.
    const int id = std::min(std::max(_currentStageID + direct, 1), std::max(best, 1));
    _currentStageID = id;
    FreshStageByID(id);
}

void UIMainContentPanel::FreshStageByID(int stageID)
{
    const SaveData& data = SaveData::Instance();
    const int stars = stageID == data.RankBestLevel ? RankRules::StarsOf(data.RankPoint) : RankRules::StarsPerLevel;
    ShowLevel(stageID, stars);
    SetBoxes(stageID - 1, stars);
}

// Local offset of the bar's filled end: a width of 200 at fill 0.5 gives x 100. Without a slider
// or a RectTransform it is zero.
engine::Vector3 UIMainContentPanel::SliderFillEnd() const
{
    const engine::Image* slider = _starSlider.Get();
    if (!slider) return engine::Vector3::Zero();
    const auto* rect = dynamic_cast<const engine::RectTransform*>(slider->GetTransform());
    const float width = rect ? rect->GetRect().width : 0.0f;
    return engine::Vector3(width * slider->fillAmount, 0.0f, 0.0f);
}

// Moves one shared star object, so a flight must end before the next begins. The end is reached by
// a local-position tween, so endPos is in the space of the star's parent, unlike initPos.
void UIMainContentPanel::ShowStarFlay(engine::Vector3 initPos, engine::Vector3 endPos, float duration)
{
    engine::SceneObject* star = effect_Star.Get();
    if (!star) return;
    star->SetActive(true);
    engine::Transform* transform = star->GetTransform();
    transform->SetPosition(initPos);
    engine::TweenScale(transform, 1.0f, duration);
    // The callback holds a Ref and checks it, as the star may be destroyed before the tween ends.
    const engine::Ref<engine::SceneObject> flying(star);
    engine::TweenLocalPosition(transform, endPos, duration).OnComplete([flying] {
        if (engine::SceneObject* landed = flying.Get()) landed->SetActive(false);
    });
}

// Each star takes two beats, one lit and one for its flight to the bar: from 2 with count 3 lights
// indexes 2, 3 and 4 in 1.5 seconds.
engine::Routine UIMainContentPanel::AddStars(int from, int count)
{
    for (int i = 0; i < count; ++i) {
        const int index = from + i;
        if (index < 0 || index >= static_cast<int>(_rankStarList.size())) break;
        RankStarItem* star = _rankStarList[static_cast<std::size_t>(index)].Get();
        if (!star) continue;
        star->StarShow(true);
        co_await engine::WaitForSeconds(StarStep);
        if (RankStarItem* lit = _rankStarList[static_cast<std::size_t>(index)].Get())
            ShowStarFlay(lit->GetTransform()->GetPosition(), SliderFillEnd(), StarStep);
        co_await engine::WaitForSeconds(StarStep);
    }
}

// Plays in up to two parts: a level gain first fills the old level and empties the bar, then the
// present level's stars light up. The save already holds the new rank when it starts.
engine::Routine UIMainContentPanel::ShowAddStar(int addLevel, int initStarCount, int currentStarCount)
{
    MediumManager* medium = MediumManager::Instance();
    starsShowing = true;
    ShowMask(true);
    int starsToAdd = currentStarCount - initStarCount;
    co_await engine::WaitForSeconds(0.1f);
    const auto overlaysClear = [this] { return OverlaysClear(); };
    co_await engine::WaitUntil(overlaysClear);
    co_await engine::WaitForSeconds(0.25f);
    const auto giftClosed = [medium] { return !medium->isOpenLevelRewardPanel; };
    co_await engine::WaitUntil(giftClosed);
    const auto rewardDone = [this] { return !RewardShowing(); };

    if (addLevel >= 1) {
        ShowMask(true);
        co_await AddStars(initStarCount, RankRules::StarsPerLevel - initStarCount);
        const int level = SaveData::Instance().RankLevel;
        if (engine::Image* slider = _starSlider.Get())
            engine::TweenFillAmount(slider, 1.0f, 0.5f).SetEase(engine::Ease::Linear).OnComplete([this, level] {
                ShowMask(false);
                if (engine::Text* text = _startSliderText.Get()) text->text = "7/7";
                // Here level is the new one and stages count from zero, so level - 2 is the level
                // just finished: a new level 4 gives stage 2, which is level 3.
                SetBoxesLit(level - 2, true);
            });
        // Longer than the 0.5 second fill, so that tween has time to finish before the bar is
        // drained.
        co_await engine::WaitForSeconds(1.25f);
        co_await engine::WaitUntil(rewardDone);
        if (engine::Image* slider = _starSlider.Get())
            engine::TweenFillAmount(slider, 0.0f, 0.5f).SetEase(engine::Ease::Linear).OnComplete([this, level] {
                if (engine::Text* text = _startSliderText.Get()) text->text = "0/7";
                SetBoxesLit(level - 1, false);
            });
        ShowLevelHeader(level, currentStarCount);
        for (const engine::Ref<RankStarItem>& star : _rankStarList)
            if (RankStarItem* item = star.Get()) item->StarShowInit(false);
        if (engine::Image* icon = _rankIcon.Get())
            if (engine::Transform* mark = icon->GetTransform()->Find("RankUp")) mark->GetSceneObject()->SetActive(true);
        // The new level starts with no star lit, so the second part lights currentStarCount stars
        // from index 0.
        _showStarIndex = -1;
        starsToAdd = currentStarCount;
        co_await engine::WaitForSeconds(0.25f);
        if (HasLevelGift(addLevel)) {
            OpenLevelGift();
            co_await engine::WaitUntil(giftClosed);
        }
    }
    co_await engine::WaitUntil(rewardDone);

    // Without a level gain this is the difference: 2 stars growing to 5 light indexes 2, 3 and 4.
    // No gain or a loss skips this part.
    if (starsToAdd > 0) {
        ShowMask(true);
        co_await AddStars(_showStarIndex + 1, starsToAdd);
        const int level = SaveData::Instance().RankLevel;
        if (engine::Text* text = _currentLevel.Get())
            text->text = std::to_string(level) + " - " + std::to_string(currentStarCount);
        if (engine::Image* slider = _starSlider.Get())
            engine::TweenFillAmount(slider, static_cast<float>(currentStarCount) / RankRules::StarsPerLevel, 0.5f)
                .SetEase(engine::Ease::Linear)
                .OnComplete([this, level, currentStarCount] {
                    ShowMask(false);
                    if (engine::Text* text = _startSliderText.Get())
                        text->text = std::to_string(currentStarCount) + "/7";
                    SetBoxes(level - 1, currentStarCount);
                });
    }
    co_await engine::WaitForSeconds(1.25f);
    co_await engine::WaitUntil(rewardDone);
    // Lowered again here because the callback that lowers it does not run when there was no star
    // to add or no slider.
    ShowMask(false);
    starsShowing = false;
    StartRankChecks();
}

}  // namespace game
