/*
 * Runs the loading screen as two halves that meet at _async. Start picks a chain of routines, with
 * atlases or pool copies first where needed, ending in LoadTargetScene, which begins the scene
 * load with activation held back. Update runs beside them: it creeps the bar while _async is
 * empty, then blends that head start with the real progress. It releases the scene once the bar is
 * full, any match cards are finished, the atlas counts agree and no warming is under way.
 */
#include "game/framework/resources/UILoadingPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "game/battle/GameManager.h"
#include "game/battle/SportPlayerInfo.h"
#include "game/framework/core/StartUpHalt.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/resources/SceneNodePool.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/SpriteAtlasEnum.h"
#include "engine/atlas/SpriteAtlasLoader.h"

namespace game {

namespace {
const std::string StartScene = "Start";
const std::string MenuScene = "界面";

engine::SceneManager& Scenes() { return engine::Engine::Current().GetSceneManager(); }

// Appends cards in child order and skips children without a LoadingItem, so a card's index can
// differ from its child index.
void GatherCards(engine::RectTransform* row, std::vector<engine::Ref<LoadingItem>>& cards)
{
    if (!row) return;
    for (int i = 0; i < row->GetChildCount(); ++i)
        if (auto* card = row->GetChild(i)->GetSceneObject()->GetComponent<LoadingItem>()) cards.emplace_back(card);
}
}  // namespace

float UILoadingPanel::Bar() const { return processBar ? processBar->GetValue() : value; }

void UILoadingPanel::SetBar(float bar)
{
    if (processBar) processBar->SetValue(bar);
}

// Takes a share from 0 to 1, unlike SetLoadingPercentage: 0.4256 shows as 42.56%.
void UILoadingPanel::ShowPercent(float bar)
{
    if (text_Percent) text_Percent->text = engine::format::Fixed(bar * 100.0f, 2) + "%";
}

bool UILoadingPanel::ShowHalt()
{
    const std::string* reason = StartUpHalt::Reason();
    if (!reason) return false;
    const std::string message = "The game cannot start: " + *reason;
    // With neither label set the result is still true, so Update stops before it can release the
    // scene.
    if (text_Halt) {
        text_Halt->text = message;
        text_Halt->GetSceneObject()->SetActive(true);
    } else if (text_Percent) {
        text_Percent->text = message;
    }
    return true;
}

void UILoadingPanel::SetLoadingPercentage(float progress)
{
    if (text_Percent) text_Percent->text = engine::format::Fixed(progress, 2) + "%";
    SetBar(progress / 100.0f);
}

void UILoadingPanel::Start()
{
    engine::Time::SetTargetFrameRate(50);
    SetBar(0.0f);
    _isMatchLoading = false;
    nowProcess = 0.0f;
    isLoadingSceneNodes = false;
    SceneNodePool::Instance()->RemoveAll();
    GatherCards(_leftRect.Get(), _leftLoadingItems);
    GatherCards(_rightRect.Get(), _rightLoadingItems);

    if (Scenes().GetActiveScene().GetName() == StartScene) {
        // Only this path sets the total; on the others both counts keep their initial 0 and the
        // comparison in Update holds.
        _totalCount = int(SpriteAtlasNames.size());
        StartRoutine(LoadAtlases());
        return;
    }
    if (GameManager::Instance()->LoadingSceneName == MenuScene) {
        StartRoutine(LoadTargetScene());
        return;
    }
    StartRoutine(WarmPool());
    ShowMatchView();
}

// A ranked match takes precedence over GameEnum. When neither branch applies, _isMatchLoading
// stays false and Update does not wait for cards.
void UILoadingPanel::ShowMatchView()
{
    constexpr int OneOnOneMatch = 6;
    const GameManager* game = GameManager::Instance();
    const SaveData& save = SaveData::Instance();
    if (game->IsRankMatching) {
        if (_matchPanel) _matchPanel->SetActive(true);
        _isMatchLoading = true;
        // Index 0 gives 3 cards per side, index 2 gives 5.
        const std::size_t perTeam = std::size_t(save.MatchPlayerCountIndex + 3);
        const auto fill = [perTeam](const std::vector<engine::Ref<LoadingItem>>& cards,
                                    const std::vector<std::shared_ptr<SportPlayerInfo>>& players, bool playerRow) {
            for (std::size_t a = 0; a < cards.size(); ++a) {
                if (!cards[a]) continue;
                // A player list shorter than the row passes null for the rest. Cards from perTeam
                // on are hidden but stay in the list that CardsFinished walks.
                cards[a]->Init(a < players.size() ? players[a] : nullptr, playerRow && a == 0);
                if (a >= perTeam) cards[a]->GetSceneObject()->SetActive(false);
            }
        };
        fill(_leftLoadingItems, game->OneSportPlayerList, true);
        fill(_rightLoadingItems, game->TwoSportPlayerList, false);
        if (!_leftLoadingItems.empty()) _playerItem = _leftLoadingItems.front();
    } else if (save.GameEnum == OneOnOneMatch) {
        if (_matchPanel) _matchPanel->SetActive(true);
        _isMatchLoading = true;
        for (engine::RectTransform* row : {_leftRect.Get(), _rightRect.Get()})
            for (int i = 1; row && i < row->GetChildCount(); ++i)
                row->GetChild(i)->GetSceneObject()->SetActive(false);
        if (!_leftLoadingItems.empty()) {
            _playerItem = _leftLoadingItems.front();
            _playerItem->Init(nullptr, true);
        }
        if (!_rightLoadingItems.empty()) _rightLoadingItems.front()->Init(game->FightPlayerInfo, false);
    }
}

engine::Routine UILoadingPanel::LoadAtlases()
{
    for (const std::string_view atlasName : SpriteAtlasNames) {
        const std::string name(atlasName);
        // The store loads at once; the frame stands for the background request's wait.
        co_await engine::NextFrame();
        MediumManager::Instance()->AddSpriteAtlas(name,
                                                  engine::Resources::Load<engine::SpriteAtlas>("Prefabs/UI/" + name));
        ++_loadedCount;
    }
    // Until the game state is ready too, _async stays empty and the bar only creeps.
    co_await engine::WaitUntil([] { return MediumManager::Instance()->IsLoadFinished; });
    StartRoutine(LoadTargetScene());
}

engine::Routine UILoadingPanel::WarmPool()
{
    isLoadingSceneNodes = true;
    co_await engine::NextFrame();
    for (std::size_t i = 0; i < LoadObjects.size(); ++i) {
        SceneNodePool* pool = SceneNodePool::Instance();  // read again after every wait
        // Five templates would make 1 + 2 + 2 + 10 + 10 = 25 copies.
        const int copies = i == 0 ? 1 : i <= 2 ? 2 : 10;
        // All copies of a template are made before the first is closed, so a closed one cannot be
        // handed back in place of a new one.
        std::vector<engine::Ref<engine::SceneObject>> made;
        for (int k = 0; k < copies; ++k)
            made.emplace_back(pool->CreateObject(LoadObjects[i], pool->GetTransform()));
        for (const auto& copy : made)
            if (copy) pool->CloseSceneNodeImmediately(copy.Get());
        co_await engine::WaitForSeconds(0.1f);
    }
    co_await engine::NextFrame();
    isLoadingSceneNodes = false;
    StartRoutine(LoadTargetScene());
}

engine::Routine UILoadingPanel::LoadTargetScene()
{
    const GameManager* game = GameManager::Instance();
    // From the start scene the menu is loaded whatever GameManager holds; elsewhere a name wins
    // over the index.
    if (Scenes().GetActiveScene().GetName() == StartScene)
        _async = Scenes().LoadSceneAsync(MenuScene);
    else if (game->LoadingSceneName.empty())
        _async = Scenes().LoadSceneAsync(game->LoadingSceneIndex);
    else
        _async = Scenes().LoadSceneAsync(game->LoadingSceneName);
    if (!_async) co_return;
    _async->allowSceneActivation = false;
    co_await engine::WaitUntil([this] { return _async->IsDone(); });
}

// Empty lists and null entries count as finished.
bool UILoadingPanel::CardsFinished() const
{
    for (const auto* cards : {&_leftLoadingItems, &_rightLoadingItems})
        for (const auto& card : *cards)
            if (card && !card->_isFinished) return false;
    return true;
}

void UILoadingPanel::Update()
{
    if (ShowHalt()) return;
    if (!_async) {
        SetBar(engine::Mathf::Min(Bar() + 0.005f, 1.0f));
        // Keeps the creep as the base of the blend below, so the bar goes on from here once _async
        // is set.
        value = Bar();
        ShowPercent(Bar());
        return;
    }
    const float progress = _async->GetProgress();
    // Progress of 0.9 or more counts as complete; below that the cast drops the fraction, so 0.456
    // gives 45.
    const float target = progress >= 0.9f ? 100.0f : float(int(progress * 100.0f));
    // Below 95 each update closes part of the gap: from 0 towards 100, a frame of 0.02 s gives a
    // factor of 0.08 and nowProcess becomes 8. From 95 on, value grows by random steps instead.
    if (nowProcess < 95.0f) {
        if (target > nowProcess)
            nowProcess =
                engine::Mathf::Lerp(nowProcess, target, engine::Mathf::Min(engine::Time::DeltaTime() * 4.0f, 1.0f));
        if (nowProcess >= 100.0f) {
            // One long frame jumped to the end: pace the last stretch slowly instead.
            nowProcess = 95.0f;
            value = 0.0f;
            beishu = 0.4f;
        }
    } else {
        value += engine::Random::Range(0.005f, beishu * 0.1f);
    }
    // The real progress fills only what value leaves open: value 0.2 and nowProcess 95 give 0.2 +
    // 0.95 * 0.8 = 0.96.
    SetBar(value + nowProcess / 100.0f * (1.0f - value));
    if (_isMatchLoading && _playerItem) _playerItem->SetLoadingfillAmount(Bar());
    // Assigning exactly 100 lets the equality test below work; the pacing above does not leave
    // nowProcess at that number by itself.
    if (Bar() >= 1.0f) nowProcess = 100.0f;
    ShowPercent(Bar());
    if (nowProcess != 100.0f) return;
    if (_isMatchLoading && !CardsFinished()) return;
    if (_loadedCount == _totalCount && MediumManager::Instance()->IsLoadFinished && !isLoadingSceneNodes)
        _async->allowSceneActivation = true;
}

}  // namespace game
