/*
 * Helpers for building UI in code: they create rectangles, images, labels and buttons, pin or
 * stretch them, and tie labels to text keys. The creating helpers for children start from
 * AddRectChild, which guarantees a RectTransform, and then add their component. They return what
 * they made, so the caller can go on adjusting it or pass it to Place or Localise. Children are
 * drawn in the order they are added, so call order also decides what covers what.
 */
#include "content/ui/Layout.h"

#include "engine/atlas/SpriteAtlasLoader.h"
#include "engine/atlas/SpriteAtlasLookup.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/mTextAdd.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace content {

engine::SceneObject* AddRectChild(engine::SceneObject& parent, const std::string& name, engine::Vector2 size)
{
    engine::SceneObject* child = engine::SceneObject::Create(name);
    // The rectangle becomes the object's transform, so it is added before parenting and the parent
    // is set through it.
    auto* rect = child->AddComponent<engine::RectTransform>();
    rect->SetParent(parent.GetTransform(), false);
    rect->SetSizeDelta(size);
    return child;
}

engine::SceneObject* AddStretchedChild(engine::SceneObject& parent, const std::string& name)
{
    engine::SceneObject* child = AddRectChild(parent, name, engine::Vector2{0.0f, 0.0f});
    // AddRectChild has just made this transform a RectTransform, so the cast needs no check.
    auto* rect = static_cast<engine::RectTransform*>(child->GetTransform());
    rect->SetAnchors(engine::Vector2{0.0f, 0.0f}, engine::Vector2{1.0f, 1.0f});
    // With the anchors on opposite corners the size is a difference from the parent's, so zero
    // means exactly as large.
    rect->SetSizeDelta(engine::Vector2{0.0f, 0.0f});
    return child;
}

engine::SceneObject* BuildUICanvas()
{
    engine::SceneObject* canvas = engine::SceneObject::Create("UICanvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    // Expand uses the smaller of the two ratios. A 1440×1080 screen gives min(0.75, 1) = 0.75 and
    // a canvas of 1920×1440; a 2340×1080 screen gives 1 and a canvas of 2340×1080.
    scaler->referenceResolution = engine::Vector2{1920.0f, 1080.0f};
    // Landscape phones differ in width and keep the full height; a screen narrower than 16:9 (a tablet, a resized
    // window) shrinks the canvas to its width instead, so nothing laid out for 16:9 leaves it or overlaps.
    scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
    canvas->AddComponent<engine::GraphicRaycaster>();
    AddStretchedChild(*canvas, "StackPanel");
    // Added after "StackPanel" so that it is drawn over the panels.
    AddStretchedChild(*canvas, "EffectPanel");
    return canvas;
}

engine::RectTransform* FillParent(engine::SceneObject& root)
{
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    return rect;
}

// Call it before adding the other children of `parent`: it is drawn under later siblings but would
// cover earlier ones and take their presses.
engine::Image* AddBackdrop(engine::SceneObject& parent, engine::Color color)
{
    engine::Image* backdrop = AddImage(parent, "Bg", {0.0f, 0.0f}, color);
    RectOf(*backdrop->GetSceneObject())->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    backdrop->raycastTarget = true;
    return backdrop;
}

// Gives null when the object has a plain transform. Place accepts that; FillHeight, PinTop and
// WidenHitArea require a rectangle.
engine::RectTransform* RectOf(engine::SceneObject& object)
{
    return dynamic_cast<engine::RectTransform*>(object.GetTransform());
}

// A null object is passed through, so calls can be chained. As the pivot equals the anchor, anchor
// (1, 0) with offset (-20, 20) puts the object's bottom-right corner 20 units in from both edges.
engine::SceneObject* Place(engine::SceneObject* object, engine::Vector2 anchor, engine::Vector2 offset)
{
    if (engine::RectTransform* rect = object ? RectOf(*object) : nullptr) {
        rect->SetAnchors(anchor, anchor);
        rect->SetPivot(anchor);
        rect->SetAnchoredPosition(offset);
    }
    return object;
}

engine::SceneObject* FillHeight(engine::SceneObject& object, float top, float bottom)
{
    engine::RectTransform* rect = RectOf(object);
    // Only the vertical anchors change, and they go first because the offsets below are measured
    // from them. With top 100 and bottom 60 the object is 920 high in a 1080 parent and 1280 in a
    // 1440 one.
    rect->SetAnchors({rect->GetAnchorMin().x, 0.0f}, {rect->GetAnchorMax().x, 1.0f});
    rect->SetOffsetMin({rect->GetOffsetMin().x, bottom});
    rect->SetOffsetMax({rect->GetOffsetMax().x, -top});
    return &object;
}

engine::SceneObject* PinTop(engine::SceneObject& object, float top, float height, float share)
{
    // The pivot stays where it is: the children are laid out around it.
    engine::RectTransform* rect = RectOf(object);
    const float x = rect->GetAnchoredPosition().x;
    // Distance from the pivot up to the top edge. It reads the size as a real height, so the
    // object must not be stretched vertically beforehand.
    const float above = (1.0f - rect->GetPivot().y) * rect->GetSizeDelta().y;
    rect->SetAnchors({rect->GetAnchorMin().x, 1.0f - share}, {rect->GetAnchorMax().x, 1.0f - share});
    // Example: height 1080, top 100, share 0.5, an object 200 high with a centred pivot. `above`
    // is 100 and y is 540 - 100 - 100 = 340. In a 1080 parent the pivot lies 540 - 340 = 200 under
    // the top, so the edge is at 100; in a 1440 parent it lies 720 - 340 = 380 under, so the edge
    // is at 280, half of the extra 360 lower.
    rect->SetAnchoredPosition({x, share * height - top - above});
    return &object;
}

std::shared_ptr<engine::Sprite> AtlasSprite(std::string_view atlas, std::string_view sprite)
{
    const std::string path = "Prefabs/UI/" + std::string(atlas);
    if (const auto loaded = engine::Resources::Load<engine::SpriteAtlas>(path))
        return engine::SpriteAtlasLookup::GetSprite(loaded.get(), sprite);
    // Said once per atlas: a game started without its packed atlases asks for hundreds of sprites.
    static std::set<std::string> reported;
    // `second` is true only the first time a path is inserted. The result of this load is dropped;
    // the caller gets null on every miss.
    if (reported.insert(path).second) engine::SpriteAtlasLookup::Load(path);
    return nullptr;
}

engine::Image* AddImage(engine::SceneObject& parent, const std::string& name, engine::Vector2 size, engine::Color color,
                        std::shared_ptr<engine::Sprite> sprite)
{
    auto* image = AddRectChild(parent, name, size)->AddComponent<engine::Image>();
    image->color = color;
    image->sprite = std::move(sprite);
    // Plain images let the pointer through; AddBackdrop, AddButton and WidenHitArea switch this
    // back on.
    image->raycastTarget = false;
    return image;
}

engine::Text* AddLabel(engine::SceneObject& parent, const std::string& name, engine::Vector2 size,
                       std::string_view text, int fontSize, engine::Color color, engine::Text::TextAnchor alignment)
{
    engine::SceneObject* object = AddRectChild(parent, name, size);
    auto* label = object->AddComponent<engine::Text>();
    label->text = std::string(text);
    label->fontSize = fontSize;
    label->ShrinkToFit();  // a longer translation or a bigger number is drawn smaller, never cut
    label->color = color;
    label->alignment = alignment;
    label->raycastTarget = false;
    object->AddComponent<engine::Shadow>();
    return label;
}

engine::Button* AddButton(engine::SceneObject& parent, const std::string& name, engine::Vector2 size,
                          std::shared_ptr<engine::Sprite> sprite, std::string_view label, int fontSize,
                          engine::Color color)
{
    // Must be read before the next line moves the sprite away. Without a sprite the button counts
    // as not yellow.
    const bool yellow = sprite && sprite->GetName() == "BtnYellow";
    engine::Image* image = AddImage(parent, name, size, color, std::move(sprite));
    image->raycastTarget = true;
    engine::SceneObject* object = image->GetSceneObject();
    auto* button = object->AddComponent<engine::Button>();
    button->targetGraphic = image;
    // The label covers the whole button but takes no pointer input, so presses reach the image.
    if (!label.empty()) AddLabel(*object, "Text", size, label, fontSize, yellow ? InkOnYellow : engine::Color::White());
    return button;
}

engine::Image* WidenHitArea(engine::Component& control, engine::Vector2 size)
{
    engine::SceneObject& object = *control.GetSceneObject();
    const engine::Rect own = RectOf(object)->GetRect();
    // Each axis takes the larger value: a 140×60 control with a requested 96×96 gets 140×96. The
    // control is measured now, so a later resize does not change the area.
    const engine::Vector2 area{std::max(size.x, std::abs(own.width)), std::max(size.y, std::abs(own.height))};
    engine::Image* hit = AddImage(object, "HitArea", area, engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
    Place(hit->GetSceneObject(), {0.5f, 0.5f}, {0.0f, 0.0f});
    hit->raycastTarget = true;
    return hit;
}

engine::Text* Localise(engine::Text* label, const std::string& key, const std::string& suffix)
{
    // Null is let through, which allows the overloads below to pass on a failed lookup.
    if (!label) return label;
    auto* text = label->GetSceneObject()->AddComponent<game::mTextAdd>();
    text->m_key = key;
    text->_followText = suffix;
    return label;
}

engine::Button* Localise(engine::Button* button, const std::string& key)
{
    // Relies on the child name AddButton uses; a button made with an empty label has no such child
    // and is left alone.
    if (button) Localise(*button->GetSceneObject(), "Text", key);
    return button;
}

void Localise(engine::SceneObject& parent, const std::string& path, const std::string& key)
{
    // A path that leads nowhere is ignored, and so is a child without a Text, through the null
    // check in the first overload.
    if (engine::Transform* child = parent.GetTransform()->Find(path))
        Localise(child->GetSceneObject()->GetComponent<engine::Text>(), key);
}

engine::SceneObject* AddPlacedChild(engine::SceneObject& parent, const std::string& name, engine::Vector2 size,
                                    engine::Vector2 position)
{
    engine::SceneObject* child = AddRectChild(parent, name, size);
    static_cast<engine::RectTransform*>(child->GetTransform())->SetAnchoredPosition(position);
    return child;
}

// Unlike AddImage, it leaves colour, sprite and pointer handling at the component's defaults.
engine::Image* AddImageChild(engine::SceneObject& parent, const std::string& name, engine::Vector2 size,
                             engine::Vector2 position)
{
    return AddPlacedChild(parent, name, size, position)->AddComponent<engine::Image>();
}

// Unlike AddLabel, it sets no text or colour and adds no shadow.
engine::Text* AddTextChild(engine::SceneObject& parent, const std::string& name, engine::Vector2 size,
                           engine::Vector2 position, int fontSize)
{
    auto* text = AddPlacedChild(parent, name, size, position)->AddComponent<engine::Text>();
    text->fontSize = fontSize;
    text->ShrinkToFit();
    text->alignment = engine::Text::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    return text;
}

void LineUpChildren(engine::SceneObject& object, bool vertical, float spacing)
{
    // The two layout classes are different pointer types, so one branch is cast to their common
    // base for the conditional to compile.
    engine::HorizontalOrVerticalLayoutGroup* group =
        vertical
            ? static_cast<engine::HorizontalOrVerticalLayoutGroup*>(object.AddComponent<engine::VerticalLayoutGroup>())
            : object.AddComponent<engine::HorizontalLayoutGroup>();
    group->spacing = spacing;
    group->childControlWidth = false;
    group->childControlHeight = false;
    // Without this the spare room would be shared out among the children and push them further
    // apart than `spacing`.
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
}

}  // namespace content
