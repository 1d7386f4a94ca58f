/*
 * Draws a lobby member card in its different states. Init fills it from a participant, UnknownSet
 * swaps the face for the question mark, and LockSet adds the lock over whichever of these is
 * showing. ShowFace switches the participant's parts together, which is what lets IsKnown judge
 * the card by its name text alone.
 */
#include "game/menus/progression/Message.h"

#include "game/battle/SportPlayerInfo.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/ShowObject.h"
#include "game/framework/ui/mTextAdd.h"

#include <string>

namespace game {
namespace {
template <class Part>
void ShowPart(const engine::Ref<Part>& part, bool shown)
{
    if (Part* item = part.Get()) item->GetSceneObject()->SetActive(shown);
}
}  // namespace

void Message::ShowFace(bool shown)
{
    ShowObject(_buddha, shown);
    ShowPart(_nameText, shown);
    ShowPart(_classText, shown);
    ShowPart(_avatarImg, shown);
    ShowPart(_integral, shown);
    ShowPart(_weaponImg, shown);
}

void Message::Init(const SportPlayerInfo& info)
{
    _isPlayer = info.IsPlayer;
    ShowObject(_uestionMark, false);
    ShowFace(true);
    ShowObject(_lockObj, false);
    if (engine::Text* name = _nameText.Get()) name->text = info.Name;
    if (engine::Text* points = _integral.Get()) {
        // With an mTextAdd the key and the suffix are handed over separately; without one the text
        // is the bare suffix, ": 1200" for 1200 points.
        if (mTextAdd* localised = points->GetComponent<mTextAdd>())
            localised->SetValue("1151", ": " + std::to_string(info.RankPoint));
        else
            points->text = ": " + std::to_string(info.RankPoint);
    }
    const MediumManager* medium = MediumManager::Instance();
    if (engine::Image* avatar = _avatarImg.Get())
        avatar->sprite = medium->GetUISprite(SpriteAtlasEnum::AvatarAtlas, std::to_string(info.Avatar));
    if (engine::Text* level = _classText.Get())
        level->text = medium->LocalTextOr("1353", "LV.") + std::to_string(info.Level);
    // A participant without a gun gets a null sprite, which clears the gun of whoever the card
    // showed before.
    if (engine::Image* gun = _weaponImg.Get())
        gun->sprite = info.GunData ? medium->GetGunSprite(info.GunData->GunName) : nullptr;
}

void Message::UnknownSet()
{
    ShowObject(_uestionMark, true);
    ShowFace(false);
    ShowObject(_lockObj, false);
}

// Nothing else changes here, and the lock stays until Init or UnknownSet hides it.
void Message::LockSet() { ShowObject(_lockObj, true); }

// A card with no name text counts as unknown.
bool Message::IsKnown() const { return _nameText && _nameText->GetSceneObject()->IsActiveSelf(); }

}  // namespace game
