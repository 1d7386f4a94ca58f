/*
 * Runs a showing of reward cards as a chain of routines. Init resets the state and TakeCards picks
 * the cards; Reveal then starts one OpenCard per card, which books the reward and leaves the
 * visible part to TurnOver. Alongside, EndShowing waits until openNum reaches ItemNum, then for
 * CanClose from the timer or the button, pays the sums, and starts another showing or closes the
 * panel. The set `credited` outlives a single showing and keeps a card from being booked twice
 * until OnExit clears it.
 */
#include "game/menus/progression/UIGetRewardPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/UITweens.h"
#include "game/battle/GameManager.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/ui/BindClick.h"
#include "game/framework/data/EnumNames.h"
#include "game/framework/resources/SceneNodePool.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/PanelLook.h"
#include "game/framework/ui/UIManager.h"
#include "game/menus/progression/RewardCardCredit.h"

#include <algorithm>
#include <string>

#include <functional>

namespace game {

namespace {
engine::GridLayoutGroup* GridOf(engine::SceneObject* content)
{
    return content ? content->GetComponent<engine::GridLayoutGroup>() : nullptr;
}
}  // namespace

void UIGetRewardPanel::Start() { BindClick(btn_Close, this, std::mem_fn(&UIGetRewardPanel::GetClick)); }

void UIGetRewardPanel::OnEnter()
{
    MediumManager* medium = MediumManager::Instance();
    // Pushed again by a second producer while a showing runs: what this one opened is paid now, and the new
    // showing skips the cards already credited.
    if (showing) {
        // Stopped first, so the old EndShowing can neither pay nor close later. The payment has to
        // precede Init, which sets the sums to zero.
        StopAllRoutines();
        PayOut();
    }
    showing = true;
    medium->isOpenRewardPanel = true;
    // The hide animation that OnExit kept here may still be running and would work against the
    // panel now being shown.
    if (doscale.IsActive()) doscale.Kill();
    PanelLook::Show(*this, canvasGroup);
    SetBgEffect(GetSceneObject(), 1.0f, 0.04f, true);
    if (engine::Image* backdrop = bgImage.Get()) {
        backdrop->color = engine::Color{0.0f, 0.0f, 0.0f, 0.0f};
        engine::TweenFade(backdrop, 120.0f / 255.0f, 0.04f);
    }
    // EndShowing takes one off and closes below zero, leaving -1 behind, which is lifted to 0
    // here. A value of 0 gives one showing, and 2 gives three: 2 to 1, 1 to 0, 0 to -1.
    medium->BuyManyBox = std::max(medium->BuyManyBox, 0);
    // The copies stay in the grid, so building them on a later entry would add nine more each
    // time.
    if (openTime == 0) {
        BuildCardViews();
        ++openTime;
    }
    Init();
    CanClose = false;
    CanClick = false;
}

void UIGetRewardPanel::BuildCardViews()
{
    itemPoolList.clear();
    engine::SceneObject* content = Content.Get();
    if (!content || content->GetTransform()->GetChildCount() == 0) {
        engine::Log::Error("The reward panel has no card view under its Content; it shows no cards");
        return;
    }
    engine::Transform* grid = content->GetTransform();
    const engine::SceneObject* first = grid->GetChild(0)->GetSceneObject();
    // The template itself serves as a view, so one child and nine copies make the ten.
    for (int i = 0; i < MaxCards - 1; ++i)
        engine::Instantiate(first, grid);
    for (int i = 0; i < grid->GetChildCount(); ++i)
        if (auto* view = grid->GetChild(i)->GetSceneObject()->GetComponent<CardItem>()) itemPoolList.emplace_back(view);
}

void UIGetRewardPanel::Init()
{
    engine::Log::Info("初始化开箱界面");
    moneyTotalCount = 0;
    goldTotalCount = 0;
    // Reveal is started in here but waits before touching anything, so the hiding and the resets
    // below are done before it shows the content again.
    TakeCards();
    if (engine::SceneObject* content = Content.Get())
        if (content->IsActiveSelf()) content->SetActive(false);
    for (const engine::Ref<CardItem>& view : itemPoolList)
        if (CardItem* item = view.Get()) {
            if (item->image_Item) item->image_Item->GetSceneObject()->SetActive(false);
            item->GetSceneObject()->SetActive(false);
        }
    ClickBool.fill(false);
    openNum = 0;
    // Started last, when ItemNum and openNum are both fresh; an old openNum could end its wait
    // before any card is opened.
    StartRoutine(EndShowing());
}

// The queue goes before the single open card, and with neither flag set nothing is shown. Null
// cards and cards already credited drop out before ItemNum is set, so the routines can dereference
// shownCards[i] for every i below ItemNum.
void UIGetRewardPanel::TakeCards()
{
    MediumManager* medium = MediumManager::Instance();
    shownCards.clear();
    if (medium->isRewardShowOpen) {
        if (engine::Light* light = tattoLight.Get()) light->SetEnabled(false);
        if (BoxItem) BoxItem->SetActive(false);
        const std::size_t count = std::min<std::size_t>(medium->RewardCardList.size(), MaxCards);
        shownCards.assign(medium->RewardCardList.begin(), medium->RewardCardList.begin() + std::ptrdiff_t(count));
    } else if (medium->isJustOpenCard) {
        shownCards.push_back(RewardCardCredit::FromOpenCard(*medium));
    }
    std::erase(shownCards, nullptr);
    std::erase_if(shownCards, [this](const std::shared_ptr<RewardCardItem>& card) { return credited.contains(card); });
    // Also bounded by the views: if BuildCardViews found no template, ItemNum is 0. Reveal then
    // does not start, and EndShowing goes straight on, as 0 >= 0 holds.
    ItemNum = std::min(static_cast<int>(shownCards.size()), static_cast<int>(itemPoolList.size()));
    if (ItemNum > 0) StartRoutine(Reveal());
}

engine::Routine UIGetRewardPanel::Reveal()
{
    co_await engine::WaitForSeconds(0.01f);
    if (engine::SceneObject* content = Content.Get()) {
        content->SetActive(true);
        if (engine::GridLayoutGroup* grid = GridOf(content)) grid->SetEnabled(true);
    }
    // The cards are all opened at nearly the same time; the visible one-by-one order comes from
    // the delay in TurnOver.
    for (int i = 0; i < ItemNum; ++i) {
        if (CardItem* view = itemPoolList[static_cast<std::size_t>(i)].Get()) {
            view->GetSceneObject()->SetActive(true);
            // Active but scaled to nothing, so the view does not show before its turn.
            view->GetTransform()->SetLocalScale(engine::Vector3::Zero());
        }
        StartRoutine(OpenCard(i));
    }
}

// Books the reward before the card is seen to turn. Money and bullion only join the sums that
// PayOut pays later, while other types are credited right here. As openNum rises here too,
// EndShowing counts booked cards, not turned ones.
engine::Routine UIGetRewardPanel::OpenCard(int i)
{
    co_await engine::WaitForSeconds(0.02f);
    // The flag lets each index be booked once per showing.
    if (ClickBool[static_cast<std::size_t>(i)]) co_return;
    ClickBool[static_cast<std::size_t>(i)] = true;
    ++openNum;
    const RewardCardItem& card = *shownCards[static_cast<std::size_t>(i)];
    credited.insert(shownCards[static_cast<std::size_t>(i)]);
    if (card.Type == CardEnum::MONEY)
        moneyTotalCount += card.Money;
    else if (card.Type == CardEnum::BULLION)
        goldTotalCount += card.Money;
    else
        RewardCardCredit::Credit(SaveData::Instance(), card);
    cardType = card.Type;
    CardNum = card.Money;
    StartRoutine(TurnOver(i));
}

engine::Routine UIGetRewardPanel::TurnOver(int i)
{
    engine::Log::Info("当前开启的奖励卡片索引是：" + std::to_string(i));
    // Staggers the cards by index: card 0 turns at once, card 4 after 0.6 seconds.
    co_await engine::WaitForSeconds(static_cast<float>(i) * 0.15f);
    CardItem* view = itemPoolList[static_cast<std::size_t>(i)].Get();
    // Looked up after the wait, since the view may be gone by then; the reward is already booked,
    // so only the effects are lost.
    if (!view) co_return;
    const RewardCardItem& card = *shownCards[static_cast<std::size_t>(i)];
    view->GetSceneObject()->SetName(std::string(EnumName(card.Type)));
    if (card.Type == CardEnum::MONEY || card.Type == CardEnum::BULLION)
        view->Init(card.Type, card.Money);
    else
        view->InitItem(card);
    AudioManager::Instance()->PlaySound(AudioType::jiangli);
    StartRoutine(RevealFlash(i));
    AfterOpenBurst(i);
    co_await engine::WaitForSeconds(0.02f);
}

engine::Routine UIGetRewardPanel::RevealFlash(int i)
{
    co_await engine::WaitForSeconds(0.06f);
    CardItem* view = itemPoolList[static_cast<std::size_t>(i)].Get();
    if (!BluePar || !view) co_return;
    SceneNodePool* pool = SceneNodePool::Instance();
    engine::SceneObject* flash = pool->CreateObject(BluePar.get(), GetTransform());
    flash->GetTransform()->SetPosition(view->GetTransform()->GetPosition());
    // Used when the flash has no particle system; otherwise the particles' own duration decides
    // when it goes back to the pool.
    float duration = 0.5f;
    if (auto* particles = flash->GetComponent<engine::ParticleSystem>()) {
        particles->Play();
        duration = particles->main.duration;
    }
    pool->CloseSceneNodeDelay(flash, duration);
}

void UIGetRewardPanel::AfterOpenBurst(int i)
{
    CardItem* view = itemPoolList[static_cast<std::size_t>(i)].Get();
    if (!view || !AfterOpenCardPar) return;
    engine::Ref<engine::SceneObject>& burst = afterParPool[static_cast<std::size_t>(i)];
    // Created on the first use of this index and kept as a child of its view, so later showings
    // replay the same burst.
    if (!burst) burst = engine::Instantiate(*AfterOpenCardPar, view->GetTransform());
    burst->GetTransform()->SetLocalPosition(engine::Vector3::Zero());
    burst->SetActive(true);
    if (auto* particles = burst->GetComponent<engine::ParticleSystem>()) particles->Play();
}

engine::Routine UIGetRewardPanel::EndShowing()
{
    const auto allOpened = [this] { return openNum >= ItemNum; };
    co_await engine::WaitUntil(allOpened);
    if (engine::GridLayoutGroup* grid = GridOf(Content.Get())) grid->SetEnabled(false);
    co_await engine::WaitForSeconds(1.0f);
    StartRoutine(CloseTimer());
    CanClick = true;
    const auto mayClose = [this] { return CanClose; };
    co_await engine::WaitUntil(mayClose);
    CanClick = false;
    // Paid before the closing waits below: if the panel is pushed again during them, OnEnter finds
    // the sums at zero and pays nothing twice.
    PayOut();
    for (int i = 0; i < ItemNum; ++i) {
        if (CardItem* view = itemPoolList[static_cast<std::size_t>(i)].Get())
            engine::TweenScale(view->GetTransform(), 0.0f, 0.1f);
        if (engine::SceneObject* burst = afterParPool[static_cast<std::size_t>(i)].Get())
            if (auto* particles = burst->GetComponent<engine::ParticleSystem>()) particles->Stop();
        // The cards shrink one after another, so ten of them take about 0.6 seconds.
        co_await engine::WaitForSeconds(0.06f);
    }
    MediumManager* medium = MediumManager::Instance();
    medium->BuyManyBox -= 1;
    co_await engine::WaitForSeconds(1.0f);
    if (medium->BuyManyBox < 0) {
        medium->isOpenBoxPanel = false;
        // Pushed twice, the panel is on the stack twice: both entries go.
        while (UIManager::Instance()->GetTopObj() == this)
            ClosePanel();
    } else {
        Init();
    }
}

// Zeroing the sums makes a second call add no money. GameManager is told of the credited cards
// even when both sums are zero.
void UIGetRewardPanel::PayOut()
{
    GameManager* manager = GameManager::Instance();
    if (moneyTotalCount > 0) manager->ChangePlayerMoney(moneyTotalCount, 5);
    if (goldTotalCount > 0) manager->ChangePlayerGold(goldTotalCount, 5);
    manager->BattleMoneyPaid(credited);
    moneyTotalCount = 0;
    goldTotalCount = 0;
}

engine::Routine UIGetRewardPanel::CloseTimer()
{
    const MediumManager* medium = MediumManager::Instance();
    // Queued rewards and the single open card close after 0.2 seconds, other showings after 3;
    // GetClick can end the wait sooner.
    co_await engine::WaitForSeconds(medium->isRewardShowOpen || medium->isJustOpenCard ? 0.2f : 3.0f);
    CanClose = true;
}

void UIGetRewardPanel::GetClick()
{
    // Counts only between the start of the close timer and the closing, so a click while cards are
    // being opened does nothing.
    if (CanClick && !CanClose) CanClose = true;
}

// Pausing only stops the panel from taking clicks; the routines are left alone, and OnResume gives
// the clicks back.
void UIGetRewardPanel::OnPause()
{
    if (engine::CanvasGroup* group = PanelLook::TakeCanvasGroup(*this, canvasGroup)) group->blocksRaycasts = false;
}

void UIGetRewardPanel::OnResume()
{
    if (engine::CanvasGroup* group = PanelLook::TakeCanvasGroup(*this, canvasGroup)) group->blocksRaycasts = true;
}

void UIGetRewardPanel::OnExit()
{
    if (engine::Light* light = tattoLight.Get()) light->SetEnabled(false);
    // Kept so that OnEnter can kill it when the panel comes back before the hiding is over.
    doscale = PanelLook::Hide(*this, canvasGroup, 0.04f, true);
    MediumManager* medium = MediumManager::Instance();
    medium->RewardCardList.clear();
    medium->isRewardShowOpen = false;
    medium->isOpenRewardPanel = false;
    showing = false;
    // Goes together with the queue: once the cards are dropped there is nothing left to guard
    // against a second credit, and the next entry starts afresh.
    credited.clear();
}

}  // namespace game
