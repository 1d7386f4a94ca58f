/*
 * Switches a bracket card between an entrant, an unknown place and an entrant who is out. Init and
 * UnknownSet reset the image materials first, so a reused card loses the grey that RoundFinish
 * gave it. Being out has no flag of its own: IsGrey reads it back from the material of the
 * background that _isPlayer selects.
 */
#include "game/menus/progression/FightItem.h"

#include "engine/core/Transform.h"
#include "game/battle/SportPlayerInfo.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/ShowObject.h"

#include <algorithm>
#include <string>

namespace game {

void FightItem::SetHighlight(bool shown)
{
    engine::SceneObject* background = _playerBG.Get();
    // The child count is checked first, so a background without a highlight child is left alone.
    if (background && background->GetTransform()->GetChildCount() > 0)
        background->GetTransform()->GetChild(0)->GetSceneObject()->SetActive(shown);
}

void FightItem::SetMaterials(const std::shared_ptr<engine::Material>& material)
{
    for (engine::Image* image : GetSceneObject()->GetComponentsInChildren<engine::Image>(true))
        image->material = material;
}

void FightItem::Init(const SportPlayerInfo& info)
{
    _isPlayer = info.IsPlayer;
    SetMaterials(nullptr);
    ShowObject(_playerBG, _isPlayer);
    SetHighlight(_isPlayer);
    ShowObject(_otherBG, !_isPlayer);
    ShowObject(_unknownBG, false);
    ShowObject(_youText, _isPlayer);
    const MediumManager* medium = MediumManager::Instance();
    if (engine::Text* name = _nameText.Get()) name->text = info.Name;
    if (engine::Image* avatar = _avatarImg.Get())
        avatar->sprite = medium->GetUISprite(SpriteAtlasEnum::AvatarAtlas, std::to_string(info.Avatar));
    if (engine::Text* gun = _weaponName.Get()) gun->text = info.GunData ? info.GunData->ShowName : "";
    if (engine::Image* gun = _weaponImg.Get())
        gun->sprite = info.GunData ? medium->GetGunSprite(info.GunData->GunName) : nullptr;
    const auto& skills = medium->m_skillDatas;
    // A null skill list counts as empty, and the loop then just clears the slots.
    const std::size_t owned = info.SkillList ? info.SkillList->size() : 0;
    for (std::size_t i = 0; i < _skillImgList.size(); ++i) {
        engine::Image* icon = _skillImgList[i].Get();
        if (!icon) continue;
        icon->sprite = nullptr;
        // Each slot is first emptied and made transparent, so one without a skill shows neither a
        // blank white square nor the last entrant's icon. With 2 skills and 3 slots the third
        // stays clear, as does a slot whose ID has no table row.
        icon->color = engine::Color{1.0f, 1.0f, 1.0f, 0.0f};
        if (i >= owned) continue;
        const int id = (*info.SkillList)[i];
        // Table entries may be null, so each is tested before its ID is read.
        const auto row =
            std::find_if(skills.begin(), skills.end(), [id](const auto& skill) { return skill && skill->ID == id; });
        if (row == skills.end()) continue;
        icon->sprite = medium->GetUISprite(SpriteAtlasEnum::SkillAtlas, (*row)->Name);
        icon->color = engine::Color::White();
    }
}

void FightItem::RoundFinish()
{
    SetMaterials(_greyMat);
    if (_isPlayer) SetHighlight(false);
}

void FightItem::UnknownSet()
{
    SetMaterials(nullptr);
    ShowObject(_playerBG, false);
    ShowObject(_otherBG, false);
    ShowObject(_youText, false);
    ShowObject(_unknownBG, true);
    // From here on IsGrey looks at _otherBG.
    _isPlayer = false;
}

bool FightItem::IsGrey() const
{
    const engine::SceneObject* shown = _isPlayer ? _playerBG.Get() : _otherBG.Get();
    const engine::Image* image = shown ? shown->GetComponent<engine::Image>() : nullptr;
    // The test of _greyMat matters: without it an unset grey material would equal the null
    // material of a fresh card and report it as grey.
    return image && _greyMat && image->material == _greyMat;
}

}  // namespace game
