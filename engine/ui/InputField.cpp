/*
 * Keeps a line of text that is filtered on each change, mirrors it to a label and edits it while
 * the field has focus. Text changes go through Set, which validates, stores, refreshes the label
 * and then notifies. Selection or a left click starts an edit, and OnUpdateSelected feeds queued
 * typing and edit keys into it. Losing the selection or being disabled ends it through
 * DeactivateInputField, which reports the final text.
 */
#include "engine/ui/InputField.h"

#include "engine/core/SceneObject.h"
#include "engine/text/Utf8.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {
bool IsAsciiDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
// Outside ASCII every character counts as a letter: names come in Cyrillic, Arabic and CJK too, and the C
// locale's classification knows none of them.
bool IsLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c >= 0x80; }
}  // namespace

void InputField::Set(const std::string& value, bool sendCallback)
{
    const std::string validated = Validate(value);
    if (validated == text) return;
    text = validated;
    UpdateLabel();
    // Comes last, so handlers already find the new text and label in place.
    if (sendCallback) onValueChanged.Invoke(text);
}

std::string InputField::Validate(const std::string& value) const
{
    const std::u32string characters = text::DecodeUtf8(value).characters;
    std::u32string kept;
    bool hasPoint = false;
    for (char32_t c : characters) {
        if (c == U'\n' || c == U'\r') continue;  // one line only
        // Counts kept characters only, so refused ones use up none of the limit.
        if (characterLimit > 0 && int(kept.size()) >= characterLimit) break;
        switch (contentType) {
        case ContentType::IntegerNumber:
        case ContentType::Pin:
            if (!(IsAsciiDigit(c) || (c == U'-' && kept.empty() && contentType == ContentType::IntegerNumber)))
                continue;
            break;
        case ContentType::DecimalNumber:
            // Only the first point stays: "-1.2.3" becomes "-1.23".
            if (c == U'.') {
                if (hasPoint) continue;
                hasPoint = true;
            } else if (!(IsAsciiDigit(c) || (c == U'-' && kept.empty()))) {
                continue;
            }
            break;
        case ContentType::Alphanumeric:
            if (!(IsAsciiDigit(c) || IsLetter(c))) continue;
            break;
        case ContentType::Name:
            // A space needs a letter before it, so "  anna  lee" becomes "Anna Lee"; one trailing
            // space survives, or the next word could not be typed.
            if (c == U' ') {
                if (kept.empty() || kept.back() == U' ') continue;
            } else if (!IsLetter(c)) {
                continue;
            } else if (kept.empty() || kept.back() == U' ') {
                if (c >= U'a' && c <= U'z') c = c - U'a' + U'A';
            }
            break;
        case ContentType::Standard:
        case ContentType::Password:
            break;
        }
        kept.push_back(c);
    }
    return text::EncodeUtf8(kept);
}

void InputField::UpdateLabel()
{
    const bool hidden = contentType == ContentType::Password || contentType == ContentType::Pin;
    if (Text* label = textComponent.Get()) {
        // Otherwise typed markup could be taken as formatting instead of being shown as written.
        label->supportRichText = false;
        // One asterisk per character, not per byte.
        label->text = hidden ? std::string(text::DecodeUtf8(text).characters.size(), '*') : text;
    }
    if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text.empty());
}

void InputField::ActivateInputField()
{
    // Selection and click both lead here; returning when already focused keeps textAtFocus from
    // being overwritten in mid-edit.
    if (focused || !IsActiveAndEnabled() || !IsInteractable()) return;
    focused = true;
    textAtFocus = text;
    // Typing queued before the field had focus belongs to no one.
    UISystem::Get().TakeTextInput();
    UISystem::Get().TakeEditKeys();
}

void InputField::DeactivateInputField()
{
    if (!focused) return;
    // Cleared before the callback, so a handler that ends the edit again does not trigger a second
    // onEndEdit.
    focused = false;
    onEndEdit.Invoke(text);
}

void InputField::OnSelect(BaseEventData& eventData)
{
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData)
{
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

void InputField::OnUpdateSelected(BaseEventData& eventData)
{
    if (!focused) return;
    UISystem& system = UISystem::Get();
    const std::string typed = system.TakeTextInput();
    // The whole text is validated again, since rules such as a leading minus depend on what comes
    // before.
    if (!typed.empty()) SetText(text + typed);
    for (UISystem::EditKey key : system.TakeEditKeys()) {
        if (key == UISystem::EditKey::Backspace) {
            // Decoding first removes a whole character, where cutting a byte could leave broken
            // UTF-8.
            std::u32string characters = text::DecodeUtf8(text).characters;
            if (!characters.empty()) {
                characters.pop_back();
                SetText(text::EncodeUtf8(characters));
            }
        } else if (key == UISystem::EditKey::Escape) {
            // Restored before the selection is cleared, so onEndEdit reports the old text.
            SetText(textAtFocus);
            eventData.GetEventSystem()->SetSelectedGameObject(nullptr);
            return;
        } else if (key == UISystem::EditKey::Return) {
            eventData.GetEventSystem()->SetSelectedGameObject(nullptr);
            return;
        }
    }
}

void InputField::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button != PointerButton::Left) return;
    ActivateInputField();
}

void InputField::OnEnable()
{
    Selectable::OnEnable();
    // Picks up a label, placeholder or content type assigned without going through Set.
    UpdateLabel();
}

void InputField::OnDisable()
{
    // A disabled field must not stay focused, so the edit ends here, with its onEndEdit.
    DeactivateInputField();
    Selectable::OnDisable();
}

}  // namespace engine
