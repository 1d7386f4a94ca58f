#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class SportPlayerInfo;
class mTextAdd;

// A member card of the match lobbies: a participant's avatar, name, level, rank points and gun, or an unknown
// place still being matched, or a place the chosen team size leaves out.
class Message : public engine::Behaviour
{
public:
    engine::Ref<engine::SceneObject> _uestionMark;
    engine::Ref<engine::SceneObject> _buddha;
    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::Text> _classText;
    engine::Ref<engine::Image> _avatarImg;
    engine::Ref<engine::Text> _integral;  // carries an mTextAdd
    engine::Ref<engine::Image> _weaponImg;
    engine::Ref<engine::SceneObject> _lockObj;
    bool _isPlayer = false;

    void Init(const SportPlayerInfo& info);
    void UnknownSet();
    void LockSet();
    bool IsKnown() const;

private:
    void ShowFace(bool shown);
};

}  // namespace game
