#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

#include <memory>

namespace game {

// One node of the boss map: current (with a light circling it), unknown, or finished once its button is pressed.
class BossItem : public engine::Behaviour
{
public:
    static constexpr int CurrentNodes = 6;  // nodes shown as current

    std::shared_ptr<engine::Sprite> _finishedPoint;
    std::shared_ptr<engine::Sprite> _currentPoint;
    std::shared_ptr<engine::Sprite> _unknowPoint;
    engine::Ref<engine::Image> _pointImg;
    engine::Ref<engine::Button> _challengeBtn;
    engine::Ref<engine::SceneObject> _finishedObj;
    engine::Ref<engine::SceneObject> _selectObj;
    engine::Ref<engine::SceneObject> _unknowObj;
    engine::Ref<engine::Image> _bossAvatar;
    engine::Ref<engine::Text> _bossName;
    engine::Ref<engine::SceneObject> _lightPoint;
    int _bossID = 0;
    engine::Tween _aroundTween;

    void Init(int index);
    void Current();
    void Unknow();
    void Finished();
    void PlaySelectObj();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Show(const std::shared_ptr<engine::Sprite>& marker, const engine::Ref<engine::SceneObject>& shown);
};

}  // namespace game
