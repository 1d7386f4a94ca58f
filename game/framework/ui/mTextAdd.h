#pragma once
#include "engine/core/Behaviour.h"

#include <string>

namespace engine::text {
class Font;
}

namespace game {

// Puts the text of a key in the player's language, followed by a suffix, into the text field of its object.
// Russian is drawn with the built-in font; every other language with the field's own font. A text too long for the
// field at its size is drawn smaller (best fit, down to 60% of that size) rather than cut.
class mTextAdd : public engine::Behaviour
{
public:
    std::string m_key;
    std::string _followText;
    const engine::text::Font* _initFont = nullptr;  // the field's own font (none is the built-in one)
    bool _initFontKnown = false;                    // _initFont has been remembered

    void SetValue(const std::string& key, const std::string& addText);
    void SetValue();

protected:
    void OnEnable() override { SetValue(); }
};

}  // namespace game
