#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIEvent.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Image;
class SceneObject;
class Text;

/// A button that shows the chosen option and, when clicked, opens a list of the options below itself over a
/// screen-wide blocker; choosing a row (or clicking the blocker) closes the list.
class Dropdown : public Selectable, public IPointerClickHandler
{
public:
    Dropdown() = default;
    /// The designer fields and the chosen option; a copy starts closed.
    Dropdown(const Dropdown& other)
        : Selectable(other), captionText(other.captionText), captionImage(other.captionImage), options(other.options),
          itemHeight(other.itemHeight), itemFontSize(other.itemFontSize), onValueChanged(other.onValueChanged),
          value(other.value)
    {}
    struct OptionData
    {
        std::string text;
        std::shared_ptr<Sprite> image;
    };

    Ref<Text> captionText;
    Ref<Image> captionImage;
    std::vector<OptionData> options;
    float itemHeight = 60.0f;  // canvas units per row of the open list
    int itemFontSize = 28;
    UIEvent<int> onValueChanged;

    int GetValue() const { return value; }
    /// Clamped to the options; invokes onValueChanged when it changes.
    void SetValue(int newValue) { Set(newValue, true); }
    void SetValueWithoutNotify(int newValue) { Set(newValue, false); }
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& added);
    void ClearOptions();
    /// Shows the current option's text and image in the caption.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return list.Get() != nullptr; }
    /// The open list's rows, in option order; empty while closed.
    std::vector<SceneObject*> GetItems() const;

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void Start() override;
    void OnDisable() override;

private:
    void Set(int newValue, bool sendCallback);
    SceneObject* BuildItem(SceneObject& parent, int index);

    int value = 0;
    Ref<SceneObject> list;
    Ref<SceneObject> blocker;
    std::vector<Ref<SceneObject>> items;
};

}  // namespace engine
