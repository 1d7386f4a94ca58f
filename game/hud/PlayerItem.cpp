/*
 * Fills or blanks one row of the scoreboard. FreshItem ends any running blink, shows the row's
 * parts, writes the participant's data and may start a new blink; EmptySet ends the blink and
 * hides the parts. Widget references may be unset and are then skipped.
 */
#include "game/hud/PlayerItem.h"

#include "engine/core/Transform.h"
#include "engine/ui/UITweens.h"
#include "game/battle/InitGameManager.h"
#include "game/battle/SportPlayerInfo.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"

#include <string>

namespace game {

namespace {

constexpr int RussianLanguage = 30;
constexpr engine::Color BlinkGrey{0.5f, 0.5f, 0.5f, 1.0f};

// A key without a text is shown as the key itself.
std::string Local(const char* key) { return MediumManager::Instance()->GetLocalText(key).value_or(key); }

template <class Graphic>
void Show(const engine::Ref<Graphic>& graphic, bool shown)
{
    if (graphic) graphic->GetSceneObject()->SetActive(shown);
}

}  // namespace

void PlayerItem::SetShown(bool shown)
{
    // The avatar is switched through its parent, so anything else under that parent appears and
    // vanishes with it.
    if (_avatarImg)
        if (engine::Transform* parent = _avatarImg->GetTransform()->GetParent())
            parent->GetSceneObject()->SetActive(shown);
    Show(_Count, shown);
    Show(_nameText, shown);
    Show(_levelText, shown);
    Show(_scoreText, shown);
    Show(_killCountText, shown);
    Show(_deadCountText, shown);
    if (_scoreTitle) _scoreTitle->SetActive(shown);
    // The mark is only ever hidden here; showing it is left to FreshItem, which knows isBest.
    if (!shown && _mvpObj) _mvpObj->SetActive(false);
}

void PlayerItem::FreshItem(const SportPlayerInfo& spInfo, bool isBest)
{
    if (SaveData::Instance().SystemData.Language == RussianLanguage) {
        const engine::text::Font* arial = &engine::Text::GetFont("Arial.ttf");
        if (_killCountText) _killCountText->font = arial;
        if (_deadCountText) _deadCountText->font = arial;
    }
    // A row can be refilled while it blinks. The endless tween has to end before the background is
    // set to white below, or it would go on writing the colour.
    _tween.Kill(false);
    SetShown(true);
    const MediumManager* medium = MediumManager::Instance();
    if (_avatarImg)
        _avatarImg->sprite = medium->GetUISprite(SpriteAtlasEnum::AvatarAtlas, std::to_string(spInfo.Avatar));
    if (_Count) _Count->sprite = medium->GetUISprite(SpriteAtlasEnum::CountryAtlas, std::to_string(spInfo.Country));
    if (_nameText) _nameText->text = spInfo.Name;
    if (_levelText) _levelText->text = medium->LocalTextOr("1353", "LV.") + std::to_string(spInfo.Level);
    if (_scoreText) _scoreText->text = std::to_string(spInfo.Score);
    if (_killCountText) _killCountText->text = Local("1089") + " " + std::to_string(spInfo.Score);
    if (_deadCountText) _deadCountText->text = Local("1090") + " " + std::to_string(spInfo.Died);
    if (_thisBGImg) {
        _thisBGImg->color = engine::Color::White();
        const InitGameManager* controller = InitGameManager::Instance();
        // Zero stands for no killer, also when there is no game manager, and then no row blinks.
        const int killer = controller ? controller->QPlayerUid : 0;
        if (killer != 0 && killer == spInfo.UID)
            _tween = engine::TweenColor(_thisBGImg.Get(), BlinkGrey, 0.8f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    if (_mvpObj) _mvpObj->SetActive(isBest);
}

void PlayerItem::EmptySet()
{
    _tween.Kill(false);
    SetShown(false);
}

}  // namespace game
