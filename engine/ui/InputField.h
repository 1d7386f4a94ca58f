#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

#include <string>

namespace engine {

class Graphic;
class Text;

/// A one-line text box: pressing it focuses it, typed text (from the UI system's text queue) is checked against
/// the content type and the character limit, Return or a press elsewhere ends the edit (onEndEdit), Escape ends it
/// and restores the text it started with.
class InputField : public Selectable, public IUpdateSelectedHandler, public IPointerClickHandler
{
public:
    enum class ContentType
    {
        Standard,
        IntegerNumber,  // digits, with a leading minus
        DecimalNumber,  // digits and one point, with a leading minus
        Alphanumeric,   // letters and digits
        Name,           // letters and spaces, each word capitalised
        Password,       // anything, shown as asterisks
        Pin             // digits, shown as asterisks
    };

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;  // shown while the text is empty
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  // 0: no limit; counts characters, not bytes
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& GetText() const { return text; }
    /// Applies the limit and the content type; invokes onValueChanged when the text changes.
    void SetText(const std::string& value) { Set(value, true); }
    void SetTextWithoutNotify(const std::string& value) { Set(value, false); }
    bool IsFocused() const { return focused; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnUpdateSelected(BaseEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(const std::string& value, bool sendCallback);
    /// The text with every character the content type refuses left out, cut to the limit.
    std::string Validate(const std::string& value) const;
    void UpdateLabel();

    std::string text;
    std::string textAtFocus;
    bool focused = false;
};

}  // namespace engine
