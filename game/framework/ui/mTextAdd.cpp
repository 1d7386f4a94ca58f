#include "game/framework/ui/mTextAdd.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr int RussianLanguage = 30;
constexpr float SmallestFit = 0.6f;  // of the label's own size

// A translation may be longer than the text the label was laid out for: rather than cut it or break a word, the
// label shrinks it as far as needed, down to SmallestFit of its own size. A label set up with its own best fit keeps
// it.
void FitToLabel(engine::Text& field)
{
    if (field.resizeTextForBestFit) return;
    field.resizeTextMaxSize = field.fontSize;
    field.resizeTextMinSize =
        std::max(1, static_cast<int>(std::ceil(static_cast<float>(field.fontSize) * SmallestFit)));
    field.resizeTextForBestFit = true;
}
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
        FitToLabel(*field);
    }
    field->text = MediumManager::Instance()->GetLocalText(m_key).value_or("") + _followText;
    // The field's own font may lack Cyrillic.
    if (SaveData::Instance().SystemData.Language == RussianLanguage)
        field->font = &engine::Text::GetFont("Arial.ttf");
    else
        field->font = _initFont;
}

}  // namespace game
