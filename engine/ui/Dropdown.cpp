/*
 * Keeps a chosen index in step with a caption and builds the open list from scratch each time it
 * is shown. Show creates a blocker and a list under the root canvas, with one toggle row per
 * option; a click on a row goes through SetValue and then Hide, a click on the blocker through
 * Hide alone. The list reference doubles as the open state, so Show does nothing while it is set.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {
namespace {
RectTransform* MakeChild(SceneObject& parent, const std::string& name)
{
    SceneObject* object = SceneObject::Create(name);
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetParent(parent.GetTransform(), false);
    return rect;
}

// Anchors on the parent's corners with no size difference make the rect match its parent and
// follow its size.
void Stretch(RectTransform& rect)
{
    rect.SetAnchors(Vector2::Zero(), Vector2::One());
    rect.SetSizeDelta(Vector2::Zero());
    rect.SetAnchoredPosition(Vector2::Zero());
}
}  // namespace

void Dropdown::AddOptions(const std::vector<std::string>& texts)
{
    for (const std::string& text : texts)
        options.push_back({text, nullptr});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& added)
{
    options.insert(options.end(), added.begin(), added.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions()
{
    options.clear();
    // Goes back to the first index without invoking onValueChanged.
    value = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue()
{
    // `options` is public and may have shrunk since the value was set, so an index out of range
    // shows an empty caption.
    const OptionData* shown = value >= 0 && value < int(options.size()) ? &options[std::size_t(value)] : nullptr;
    if (Text* caption = captionText.Get()) caption->text = shown ? shown->text : std::string();
    if (Image* image = captionImage.Get()) {
        image->sprite = shown ? shown->image : nullptr;
        // Without a sprite the image is switched off, so it does not draw at all.
        image->SetEnabled(image->sprite != nullptr);
    }
}

void Dropdown::Set(int newValue, bool sendCallback)
{
    if (options.empty()) newValue = 0;
    // The inner max keeps the upper bound at 0 for an empty list, as std::clamp needs bounds in
    // order. With 3 options, 7 becomes 2.
    newValue = std::clamp(newValue, 0, std::max(int(options.size()) - 1, 0));
    if (newValue == value) return;
    value = newValue;
    // The caption is updated before the callback, so listeners find the dropdown already showing
    // the new value.
    RefreshShownValue();
    if (sendCallback) onValueChanged.Invoke(value);
}

std::vector<SceneObject*> Dropdown::GetItems() const
{
    std::vector<SceneObject*> shown;
    for (const Ref<SceneObject>& item : items)
        if (item) shown.push_back(item.Get());
    return shown;
}

void Dropdown::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button != PointerButton::Left) return;
    Show();
}

void Dropdown::Show()
{
    if (!IsActiveAndEnabled() || !IsInteractable() || IsExpanded()) return;
    Canvas* canvas = FindCanvasOf(*GetSceneObject());
    RectTransform* self = GetRectTransform();
    if (!canvas || !self) return;
    // Being under the outermost canvas, the list is not cut by masks or clip rects around the
    // dropdown itself. The blocker is made first, so the list, a later sibling, draws over it.
    SceneObject& root = *canvas->GetRootCanvas()->GetSceneObject();

    // A clear full-screen button under the list closes it when the player taps elsewhere.
    RectTransform* blockerRect = MakeChild(root, "Blocker");
    Stretch(*blockerRect);
    blockerRect->GetSceneObject()->AddComponent<Image>()->color = Color::Clear();
    // The listener holds a Ref and not `this`, so a click after the dropdown is gone does nothing.
    Ref<Dropdown> ref(this);
    blockerRect->GetSceneObject()->AddComponent<Button>()->onClick.AddListener([ref] {
        if (Dropdown* dropdown = ref.Get()) dropdown->Hide();
    });
    blocker = blockerRect->GetSceneObject();

    const float width = self->GetRect().width;
    RectTransform* listRect = MakeChild(root, "Dropdown List");
    // With the pivot at its top-left, the list extends right and down from the point it is placed
    // at. Its height is one row per option: 4 options at 60 give 240.
    listRect->SetPivot({0.0f, 1.0f});
    listRect->SetSizeDelta({width, itemHeight * float(options.size())});
    listRect->SetPosition(self->GetWorldCorners()[0]);
    listRect->SetLocalScale(Vector3::One());
    listRect->GetSceneObject()->AddComponent<Image>();
    list = listRect->GetSceneObject();
    items.clear();
    for (int i = 0; i < int(options.size()); ++i)
        items.emplace_back(BuildItem(*listRect->GetSceneObject(), i));
}

// Builds one row: a toggle with a stretched label and, if the option has an image, a square icon
// at the right edge. Rows stack from the top, so row 2 at height 60 starts 120 down.
SceneObject* Dropdown::BuildItem(SceneObject& parent, int index)
{
    RectTransform* rowRect =
        MakeChild(parent, "Item " + std::to_string(index) + ": " + options[std::size_t(index)].text);
    rowRect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rowRect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, itemHeight * float(index), itemHeight);
    // The anchors span the parent's width, so a zero x delta makes the row as wide as the list.
    rowRect->SetSizeDelta({0.0f, itemHeight});
    SceneObject* row = rowRect->GetSceneObject();
    row->AddComponent<Image>();
    auto* toggle = row->AddComponent<Toggle>();
    toggle->SetIsOnWithoutNotify(index == value);
    RectTransform* labelRect = MakeChild(*row, "Item Label");
    Stretch(*labelRect);
    auto* label = labelRect->GetSceneObject()->AddComponent<Text>();
    label->text = options[std::size_t(index)].text;
    label->fontSize = itemFontSize;
    label->color = Color::Black();
    label->alignment = Text::TextAnchor::MiddleLeft;
    // Keeps the label from taking pointer events meant for the row's toggle; the icon does the
    // same.
    label->raycastTarget = false;
    if (options[std::size_t(index)].image) {
        RectTransform* iconRect = MakeChild(*row, "Item Image");
        iconRect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 0.0f, itemHeight);
        auto* icon = iconRect->GetSceneObject()->AddComponent<Image>();
        icon->sprite = options[std::size_t(index)].image;
        icon->raycastTarget = false;
    }
    Ref<Dropdown> ref(this);
    // The toggle's new state is ignored, so clicking the row already chosen also closes the list;
    // SetValue then sees no change and sends no event.
    toggle->onValueChanged.AddListener([ref, index](bool) {
        if (Dropdown* dropdown = ref.Get()) {
            dropdown->SetValue(index);
            dropdown->Hide();
        }
    });
    return row;
}

// May be called when nothing is open. Clearing the references makes IsExpanded false at once, so
// Show can run again.
void Dropdown::Hide()
{
    if (SceneObject* shown = list.Get()) Destroy(shown);
    if (SceneObject* cover = blocker.Get()) Destroy(cover);
    list = nullptr;
    blocker = nullptr;
    items.clear();
}

void Dropdown::Start() { RefreshShownValue(); }

void Dropdown::OnDisable()
{
    // The list and blocker live under the root canvas, not under this object, so they would stay
    // on screen if not removed here.
    Hide();
    Selectable::OnDisable();
}

}  // namespace engine
