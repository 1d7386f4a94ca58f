/*
 * Flies child stars of this row to slots of a target row and tells the caller as each one lands.
 * Both PlayStarTween overloads go through BeginFlights, set _starCount, then start one Fly routine
 * per star, with start times staggered by index. Each Fly ends in a tween whose completion calls
 * Land, and Land counts _starCount down and lowers the flag and mask at zero. OnDestroy settles
 * whatever is still counted, so _starCount has to match the flights really started.
 */
#include "game/menus/progression/StarCollectionMove.h"

#include "engine/core/Find.h"
#include "engine/tween/TransformTweens.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/resources/SceneNodePool.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/menus/progression/RankStarItem.h"

#include <algorithm>

namespace game {

// The places are taken before any flight moves the stars, and the count overload puts stars back
// on them. Until this has run _starInitPos is empty, so that overload clamps its count to 0 and
// flies nothing.
void StarCollectionMove::Start()
{
    _starCount = 0;
    _starInitPos.clear();
    for (int i = 0; i < GetTransform()->GetChildCount(); ++i)
        _starInitPos.push_back(GetTransform()->GetChild(i)->GetPosition());
}

// An index past the row lands on the nearest end: with 8 slots, index 9 gives slot 7. A missing or
// empty row gives the zero vector, so a flight still has a target and still reaches Land.
engine::Vector3 StarCollectionMove::SlotPosition(engine::Transform* slots, int index)
{
    const int count = slots ? slots->GetChildCount() : 0;
    if (count == 0) return engine::Vector3::Zero();
    return slots->GetChild(std::clamp(index, 0, count - 1))->GetPosition();
}

void StarCollectionMove::BeginFlights(FinishedCallBack callBack)
{
    MediumManager::Instance()->IsStarFlying = true;
    if (_mask) _mask->SetActive(true);
    _callBack = std::move(callBack);
}

void StarCollectionMove::PlayStarTween(engine::Transform* initStarParent, engine::Transform* expImgParent,
                                       FinishedCallBack callBack)
{
    BeginFlights(std::move(callBack));
    _starParent = initStarParent;
    const int exp = SaveData::Instance().PlayerData.PlayerExp;
    // As many as fly: a source row shorter than this row would otherwise keep the flag up for good.
    const int flying = std::min(initStarParent ? initStarParent->GetChildCount() : 0, GetTransform()->GetChildCount());
    // The count is complete before the first routine starts, so an early landing cannot bring it
    // to zero while others are still to come.
    _starCount = flying;
    for (int k = 0; k < flying; ++k) {
        engine::Transform* star = GetTransform()->GetChild(k);
        star->SetPosition(initStarParent->GetChild(k)->GetPosition());
        star->GetSceneObject()->SetActive(true);
        // Slots wrap after ten: with PlayerExp 8, star 1 goes to slot 9 and star 3 to 11 % 10 =
        // slot 1.
        const int slot = k + exp >= 10 ? (k + exp) % 10 : k + exp;
        StartRoutine(Fly(k, SlotPosition(expImgParent, slot), 0.25f, static_cast<float>(k) * 0.15f));
    }
    // BeginFlights has already raised the flag and the mask. With no star to land, this call takes
    // them down again, and the callback is not called.
    if (flying == 0) Land(nullptr);
}

void StarCollectionMove::PlayStarTween(int starCount, engine::Transform* expImgParent, FinishedCallBack callBack)
{
    BeginFlights(std::move(callBack));
    const int exp = SaveData::Instance().PlayerData.PlayerExp;
    const int flying = std::clamp(starCount, 0, static_cast<int>(_starInitPos.size()));
    _starCount = flying;
    for (int k = 0; k < GetTransform()->GetChildCount(); ++k) {
        engine::Transform* star = GetTransform()->GetChild(k);
        star->GetSceneObject()->SetActive(k < flying);
        if (k >= flying) continue;
        star->SetPosition(_starInitPos[static_cast<std::size_t>(k)]);
        const int slot = k + exp >= 10 ? k + exp - 10 : k + exp;
        StartRoutine(Fly(k, SlotPosition(expImgParent, slot), 0.5f, static_cast<float>(k) * 0.3f));
    }
    if (flying == 0) Land(nullptr);
}

// Star 2 of the first overload waits 0.3 s, grows for 0.1 s and travels for 0.25 s, so it lands
// after about 0.65 s. Zero scale keeps it unseen during the wait although it is already active.
engine::Routine StarCollectionMove::Fly(int k, engine::Vector3 target, float duration, float delay)
{
    engine::Transform* star = GetTransform()->GetChild(k);
    star->SetLocalScale(engine::Vector3::Zero());
    co_await engine::WaitForSeconds(delay);
    if (engine::Transform* source = _starParent.Get(); source && k < source->GetChildCount())
        if (auto* item = source->GetChild(k)->GetSceneObject()->GetComponent<RankStarItem>()) item->StarShowInit(false);
    AudioManager::Instance()->PlaySound(AudioType::citiao);
    star = GetTransform()->GetChild(k);
    engine::TweenScale(star, 1.0f, 0.1f);
    co_await engine::WaitForSeconds(0.1f);
    star = GetTransform()->GetChild(k);
    engine::TweenScale(star, 0.1f, duration).SetEase(engine::Ease::InSine);
    // The tween can outlast this routine, so its completion holds Refs and looks them up again
    // instead of keeping raw pointers.
    const engine::Ref<StarCollectionMove> self(this);
    const engine::Ref<engine::SceneObject> flying(star->GetSceneObject());
    engine::TweenPosition(star, target, duration).SetEase(engine::Ease::InSine).OnComplete([self, flying] {
        if (StarCollectionMove* row = self.Get()) row->Land(flying.Get());
    });
}

void StarCollectionMove::Land(engine::SceneObject* star)
{
    if (star) {
        star->SetActive(false);
        if (_starLightEffect) {
            SceneNodePool* pool = SceneNodePool::Instance();
            engine::SceneObject* burst = pool->CreateObject(_starLightEffect.get(), GetTransform());
            burst->GetTransform()->SetPosition(star->GetTransform()->GetPosition());
            pool->CloseSceneNodeDelay(burst, 1.0f);
        }
        // The callback runs before the count drops, so during the last star's call IsStarFlying is
        // still true.
        if (_callBack) _callBack(false);
        _starCount = std::max(_starCount - 1, 0);
    }
    if (_starCount > 0) return;
    if (_mask) _mask->SetActive(false);
    MediumManager::Instance()->IsStarFlying = false;
}

void StarCollectionMove::OnDestroy()
{
    if (_starCount <= 0) return;
    // With 5 stars started and 2 landed, this makes 3 calls with true, so the caller gets one call
    // per started star in total.
    for (; _starCount > 0; --_starCount)
        if (_callBack) _callBack(true);
    // Looked up, not made: the row may end with the run.
    if (auto* medium = engine::FindObjectOfType<MediumManager>()) medium->IsStarFlying = false;
}

}  // namespace game
