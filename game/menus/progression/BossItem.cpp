/*
 * Switches a boss map node between its three looks. Init picks current or unknown from the index,
 * and the challenge button leads to Finished. Each look goes through Show, which sets the marker
 * and leaves one of the three state objects visible.
 */
#include "game/menus/progression/BossItem.h"

#include "game/framework/ui/BindClick.h"
#include "game/framework/ui/ShowObject.h"
#include "game/framework/ui/SquareLap.h"

#include <functional>

namespace game {

void BossItem::Start() { BindClick(_challengeBtn, this, std::mem_fn(&BossItem::Finished)); }

void BossItem::OnDestroy()
{
    if (_aroundTween.IsActive()) _aroundTween.Kill();
}

void BossItem::Init(int index)
{
    _bossID = index;
    // With CurrentNodes at 6, indexes 0 to 5 are current and 6 is the first unknown one.
    if (index < CurrentNodes)
        Current();
    else
        Unknow();
}

void BossItem::Show(const std::shared_ptr<engine::Sprite>& marker, const engine::Ref<engine::SceneObject>& shown)
{
    if (engine::Image* point = _pointImg.Get()) point->sprite = marker;
    for (const engine::Ref<engine::SceneObject>* look : {&_finishedObj, &_selectObj, &_unknowObj})
        ShowObject(*look, look->Get() == shown.Get());
}

void BossItem::Current()
{
    Show(_currentPoint, _selectObj);
    PlaySelectObj();
}

void BossItem::PlaySelectObj()
{
    ShowObject(_selectObj, true);
    // An active lap is resumed, so repeated calls don't put a second tween on the same light.
    if (_aroundTween.IsActive()) {
        _aroundTween.Play();
        return;
    }
    if (engine::SceneObject* light = _lightPoint.Get()) _aroundTween = SquareLap(light->GetTransform(), 75.0f, 2.0f);
}

void BossItem::Unknow() { Show(_unknowPoint, _unknowObj); }

void BossItem::Finished() { Show(_finishedPoint, _finishedObj); }

}  // namespace game
