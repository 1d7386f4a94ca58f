#pragma once
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Button;
class Component;
class Image;
class RectTransform;
class SceneObject;
class Sprite;
}  // namespace engine

namespace content {

// Text on the yellow buttons ("BtnYellow"): dark, as white does not read on the bright face.
inline constexpr engine::Color InkOnYellow{0.2f, 0.12f, 0.0f, 1.0f};

// A child with a layout rectangle of the given size, centred on its parent.
engine::SceneObject* AddRectChild(engine::SceneObject& parent, const std::string& name, engine::Vector2 size);
// A child filling its parent.
engine::SceneObject* AddStretchedChild(engine::SceneObject& parent, const std::string& name);
// The root "UICanvas" every scene with panels holds (laid out for 1920×1080), with "StackPanel" (the parent of
// every panel) and "EffectPanel" (fly-ins and effects over the panels).
engine::SceneObject* BuildUICanvas();
// A child of the given size at `position` from its parent's centre.
engine::SceneObject* AddPlacedChild(engine::SceneObject& parent, const std::string& name, engine::Vector2 size,
                                    engine::Vector2 position);
// An image or a centred text child placed the same way (the text shrinks to fit, as a label does).
engine::Image* AddImageChild(engine::SceneObject& parent, const std::string& name, engine::Vector2 size,
                             engine::Vector2 position);
engine::Text* AddTextChild(engine::SceneObject& parent, const std::string& name, engine::Vector2 size,
                           engine::Vector2 position, int fontSize);

// Lines the object's children up one after the other (a column when `vertical`), `spacing` apart; the children keep
// their own sizes.
void LineUpChildren(engine::SceneObject& object, bool vertical, float spacing);

// Gives a template's root a layout rectangle filling its parent.
engine::RectTransform* FillParent(engine::SceneObject& root);
// A full-size backdrop of the colour that takes the pointer, so nothing below it can be pressed.
engine::Image* AddBackdrop(engine::SceneObject& parent, engine::Color color);
// The layout rectangle of a UI object.
engine::RectTransform* RectOf(engine::SceneObject& object);
// Pins the object to a point of its parent (0..1 on each axis, also its own pivot) at an offset in canvas units.
engine::SceneObject* Place(engine::SceneObject* object, engine::Vector2 anchor, engine::Vector2 offset);
// Stretches the object over its parent's height less `top` and `bottom` units, keeping its width and horizontal place:
// a column laid out for 1080 that grows on a taller (4:3) screen instead of leaving bands above and below.
engine::SceneObject* FillHeight(engine::SceneObject& object, float top, float bottom);
// Pins the object's top edge `top` units under the top of its parent as laid out `height` high; a taller parent moves
// it down by `share` of the extra height (0 keeps it with the top, 0.5 with the middle). Its horizontal place stays.
engine::SceneObject* PinTop(engine::SceneObject& object, float top, float height, float share);
// A sprite of one of the game's atlases ("OtherAtlas", ...); none when the atlas or the sprite is missing.
std::shared_ptr<engine::Sprite> AtlasSprite(std::string_view atlas, std::string_view sprite);

// A child image: the sprite when given, else a plain rectangle of the colour (a sprite is tinted by it).
engine::Image* AddImage(engine::SceneObject& parent, const std::string& name, engine::Vector2 size,
                        engine::Color color = engine::Color::White(), std::shared_ptr<engine::Sprite> sprite = nullptr);
// A child text that takes no pointer input; a text too long for it at its size is drawn smaller (down to 60%).
engine::Text* AddLabel(engine::SceneObject& parent, const std::string& name, engine::Vector2 size,
                       std::string_view text, int fontSize, engine::Color color = engine::Color::White(),
                       engine::Text::TextAnchor alignment = engine::Text::TextAnchor::MiddleCenter);
// A child button drawn by an image, with its label in the child "Text" (empty text: no label); the label is white, or
// InkOnYellow on the yellow button.
engine::Button* AddButton(engine::SceneObject& parent, const std::string& name, engine::Vector2 size,
                          std::shared_ptr<engine::Sprite> sprite, std::string_view label = {}, int fontSize = 36,
                          engine::Color color = engine::Color::White());
// A transparent child, centred on the control, that takes the pointer for it over at least `size`: a thumb-sized
// target where the drawn control must stay small. The control's own size wins where it is larger.
engine::Image* WidenHitArea(engine::Component& control, engine::Vector2 size);

// The label shows the text of `key` from the text tables in the player's language; the text it was made with is
// what it shows until then. A suffix follows the text as it stands (a number, say).
engine::Text* Localise(engine::Text* label, const std::string& key, const std::string& suffix = {});
// The same for a button's label, or the label at `path` below an object.
engine::Button* Localise(engine::Button* button, const std::string& key);
void Localise(engine::SceneObject& parent, const std::string& path, const std::string& key);

}  // namespace content
