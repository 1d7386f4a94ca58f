#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <optional>
#include <string>

namespace engine {
class SceneObject;
}

namespace game {

class mTextAdd;

// The tutorial's hint view: a titled, animated hand for the step in progress ("up", "left", "right", "shoot").
class TeachUICtrl : public engine::Behaviour
{
public:
    engine::Ref<engine::SceneObject> _upTips, _leftTips, _rightTips, _shootTips, _tipsTitle;
    engine::Ref<mTextAdd> _TipsText;

    void ShowTips(std::string hint);
    void HideTips();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    struct Hint
    {
        engine::SceneObject* object;
        const char* key;
        engine::Vector3 start, end;
        std::optional<engine::Sequence>* sequence;
        bool rests;  // the move ends with a rest at the end point
    };
    std::optional<Hint> Find(const std::string& hint);
    void ShowTitle(const char* key);

    std::optional<engine::Sequence> _upSequence, _leftSequence, _rightSequence, _shootSequence;
    engine::Tween _tipsTween;
    engine::Vector3 _startUp, _endUp, _startLeft, _endLeft, _startShoot, _endShoot;
    bool listening = false;
};

}  // namespace game
