/*
 * Shows one tutorial hint at a time in answer to the show and hide events. Start records the end
 * points of each movement, Find maps a hint word to its object, text key, path and sequence slot,
 * and ShowTips plays the result. Each looping sequence is built on first use and restarted after
 * that.
 */
#include "game/battle/tutorial/TeachUICtrl.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/ui/mTextAdd.h"

namespace game {
namespace {
engine::Vector3 LocalOf(const engine::Ref<engine::SceneObject>& object)
{
    return object ? object->GetTransform()->GetLocalPosition() : engine::Vector3::Zero();
}

void Show(engine::SceneObject* object, bool shown)
{
    if (object) object->SetActive(shown);
}
}  // namespace

void TeachUICtrl::Start()
{
    _startUp = LocalOf(_upTips);
    _endUp = _startUp + engine::Vector3{0.0f, 100.0f, 0.0f};
    _startLeft = LocalOf(_leftTips);
    // The left and right hints share one path in opposite directions: left runs from the left
    // object's place to the right one's, and right runs back.
    _endLeft = LocalOf(_rightTips);
    _startShoot = LocalOf(_shootTips);
    _endShoot = _startShoot - engine::Vector3{50.0f, 0.0f, 0.0f};
    EventCenter::AddListener(EventTypeEnum::ShowTeachTipsUI, CallBack<std::string>(this, &TeachUICtrl::ShowTips));
    EventCenter::AddListener(EventTypeEnum::HideTeachTipsUI, CallBack<>(this, &TeachUICtrl::HideTips));
    listening = true;
}

void TeachUICtrl::OnDestroy()
{
    // Start may not have run, in which case there is nothing to remove.
    if (!listening) return;
    EventCenter::RemoveListener(EventTypeEnum::ShowTeachTipsUI, CallBack<std::string>(this, &TeachUICtrl::ShowTips));
    EventCenter::RemoveListener(EventTypeEnum::HideTeachTipsUI, CallBack<>(this, &TeachUICtrl::HideTips));
}

std::optional<TeachUICtrl::Hint> TeachUICtrl::Find(const std::string& hint)
{
    if (hint == "up") return Hint{_upTips.Get(), "1148", _startUp, _endUp, &_upSequence, true};
    if (hint == "left") return Hint{_leftTips.Get(), "1149", _startLeft, _endLeft, &_leftSequence, false};
    if (hint == "right") return Hint{_rightTips.Get(), "1149", _endLeft, _startLeft, &_rightSequence, false};
    if (hint == "shoot") return Hint{_shootTips.Get(), "1150", _startShoot, _endShoot, &_shootSequence, false};
    return std::nullopt;
}

void TeachUICtrl::ShowTips(std::string hint)
{
    const std::optional<Hint> found = Find(hint);
    if (!found) return;
    // The title comes before the object check, so a hint whose object is not set still shows its
    // text.
    ShowTitle(found->key);
    engine::SceneObject* object = found->object;
    if (!object) return;
    engine::Transform* transform = object->GetTransform();
    object->SetActive(true);
    // Position and scale are put back first because an earlier loop may have been hidden partway
    // through.
    transform->SetLocalPosition(found->start);
    transform->SetLocalScale(engine::Vector3::One());
    if (*found->sequence) {
        (*found->sequence)->Restart();
        return;
    }
    // Both forms of the loop last 2 seconds: 0.5 shrink, 0.5 move and 1.0 rest, or 0.5 shrink, 1.0
    // move and 0.5 grow. The rest is a move to the point already reached.
    engine::Sequence sequence = engine::NewSequence();
    sequence.Append(engine::TweenScale(transform, 0.7f, 0.5f));
    sequence.Append(engine::TweenLocalPosition(transform, found->end, found->rests ? 0.5f : 1.0f));
    if (found->rests)
        sequence.Append(engine::TweenLocalPosition(transform, found->end, 1.0f));
    else
        sequence.Append(engine::TweenScale(transform, 1.0f, 0.5f));
    // Without auto-kill off, the stored sequence could not be relied on for a later Restart.
    sequence.SetLoops(-1, engine::LoopType::Restart).SetAutoKill(false).SetTarget(object);
    *found->sequence = sequence;
}

void TeachUICtrl::ShowTitle(const char* key)
{
    // A title tween still running from the previous hint would compete with the new one over the
    // scale.
    _tipsTween.Kill();
    if (engine::SceneObject* title = _tipsTitle.Get()) {
        title->SetActive(true);
        title->GetTransform()->SetLocalScale(engine::Vector3::Zero());
        _tipsTween = engine::TweenScale(title->GetTransform(), 1.0f, 0.5f);
    }
    if (mTextAdd* text = _TipsText.Get()) text->SetValue(key, "");
}

void TeachUICtrl::HideTips()
{
    for (auto* object : {_tipsTitle.Get(), _upTips.Get(), _leftTips.Get(), _rightTips.Get(), _shootTips.Get()})
        Show(object, false);
}

}  // namespace game
