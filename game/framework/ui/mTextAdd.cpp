#include "game/framework/ui/mTextAdd.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"

namespace game {

namespace {
constexpr int RussianLanguage = 30;
}  // namespace

void mTextAdd::SetValue(const std::string& key, const std::string& addText)
{
    m_key = key;
    _followText = addText;
    SetValue();
}

void mTextAdd::SetValue()
{
    auto* field = GetSceneObject()->GetComponent<engine::Text>();
    if (!field) return;
    if (!_initFontKnown) {
        _initFont = field->font;
        _initFontKnown = true;
        // A translation may be longer than the text the field was laid out for.
        field->ShrinkToFit();
    }
    field->text = MediumManager::Instance()->GetLocalText(m_key).value_or("") + _followText;
    // The field's own font may lack Cyrillic.
    if (SaveData::Instance().SystemData.Language == RussianLanguage)
        field->font = &engine::Text::GetFont("Arial.ttf");
    else
        field->font = _initFont;
}

}  // namespace game
