#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <memory>
#include <vector>

namespace game {

class SportPlayerInfo;

// A card of the arena bracket: an entrant (the player highlighted) with avatar, gun and skills, an unknown place,
// or an entrant who is out, in grey.
class FightItem : public engine::Behaviour
{
public:
    engine::Ref<engine::SceneObject> _otherBG;
    engine::Ref<engine::SceneObject> _playerBG;  // its first child is the player highlight
    engine::Ref<engine::SceneObject> _unknownBG;
    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::SceneObject> _youText;
    engine::Ref<engine::Image> _avatarImg;
    engine::Ref<engine::Text> _weaponName;
    engine::Ref<engine::Image> _weaponImg;
    std::vector<engine::Ref<engine::Image>> _skillImgList;
    std::shared_ptr<engine::Material> _greyMat;
    bool _isPlayer = false;

    void Init(const SportPlayerInfo& info);
    void RoundFinish();
    void UnknownSet();
    bool IsGrey() const;

private:
    void SetHighlight(bool shown);
    void SetMaterials(const std::shared_ptr<engine::Material>& material);
};

}  // namespace game
