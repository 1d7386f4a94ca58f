#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <memory>

namespace game {

class SportPlayerInfo;

// One row of the scoreboard: a participant's avatar, flag, name, level, score, kills and deaths, the MVP mark, and
// a blinking background on the player's last killer.
class PlayerItem : public engine::Behaviour
{
public:
    engine::Ref<engine::Image> _thisBGImg;
    engine::Ref<engine::Image> _avatarImg;
    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::Text> _levelText;
    engine::Ref<engine::Text> _scoreText;
    engine::Ref<engine::Text> _killCountText;
    engine::Ref<engine::Text> _deadCountText;
    engine::Ref<engine::SceneObject> _mvpObj;
    engine::Ref<engine::Image> _Count;  // the flag
    engine::Ref<engine::SceneObject> _scoreTitle;
    engine::Tween _tween;

    void FreshItem(const SportPlayerInfo& spInfo, bool isBest);
    void EmptySet();

private:
    void SetShown(bool shown);
};

}  // namespace game
