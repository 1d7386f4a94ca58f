/*
 * Shows a won amount after a delay. Init stores the values first because GetMoneyReward and the
 * Reveal routine it starts read them from the fields.
 */
#include "game/hud/RewardItem.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/framework/audio/AudioManager.h"

#include <string>

namespace game {

void RewardItem::Init(int count, engine::SceneObject* effect, float delay)
{
    _count = count;
    _effect = effect;
    _showDelay = delay;
    engine::Log::Info("奖励延时时间：" + engine::format::General(delay));
    if (_numText) _numText->GetSceneObject()->SetActive(true);
    GetMoneyReward();
}

void RewardItem::GetMoneyReward()
{
    if (_numText) _numText->text = std::to_string(_count);
    StartRoutine(Reveal());
}

engine::Routine RewardItem::Reveal()
{
    // Zero scale hides the item during the wait without deactivating it, and is the size the tween
    // grows from.
    GetTransform()->SetLocalScale(engine::Vector3::Zero());
    co_await engine::WaitForSeconds(_showDelay);
    AudioManager::Instance()->PlaySound(AudioType::jiangli);
    engine::TweenScale(GetTransform(), 1.0f, 0.25f);
    if (engine::SceneObject* effect = _effect.Get()) {
        // The position is read after the wait, so the effect appears where the item is by then.
        effect->GetTransform()->SetPosition(GetTransform()->GetPosition());
        effect->SetActive(true);
    }
}

}  // namespace game
