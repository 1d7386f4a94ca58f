/*
 * Makes the small pieces that the battle layouts are put together from, by wrapping the general
 * layout helpers with a fixed look and a position. Box is placed by an anchor of its parent, while
 * the others only set an anchored position. The functions return the object a caller goes on to
 * change, so CaptionedValue gives back the number and FilledBar the fill, not the track.
 */
#include "content/hud/HudParts.h"

#include "content/ui/Layout.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace content::HudParts {

namespace {
void MoveTo(engine::SceneObject& object, engine::Vector2 at) { RectOf(object)->SetAnchoredPosition(at); }
}  // namespace

engine::SceneObject* Box(engine::SceneObject& parent, const std::string& name, engine::Vector2 size,
                         engine::Vector2 anchor, engine::Vector2 offset, float alpha)
{
    engine::Image* box =
        AddImage(parent, name, size, engine::Color{0.08f, 0.1f, 0.13f, alpha}, AtlasSprite("OtherAtlas", "HudBar"));
    return Place(box->GetSceneObject(), anchor, offset);
}

engine::Text* Label(engine::SceneObject& parent, const std::string& name, engine::Vector2 size, engine::Vector2 at,
                    const std::string& text, int fontSize, engine::Color color)
{
    // Lines taller than their rect are not drawn: leave room for the font's line height.
    const engine::Vector2 room{size.x, std::max(size.y, float(fontSize) * 1.5f)};
    engine::Text* label = AddLabel(parent, name, room, text, fontSize, color);
    MoveTo(*label->GetSceneObject(), at);
    return label;
}

engine::Text* CaptionedValue(engine::SceneObject& box, const std::string& name, Caption caption, engine::Vector2 at,
                             float width, int valueSize, engine::Color color)
{
    // The caption sits 28 above the point and the value 12 below; at size 52 the value asks for 60
    // units of height and Label makes it 78.
    Localise(Label(box, name + "Caption", {width, 30.0f}, {at.x, at.y + 28.0f}, caption.text, 24,
                   {0.75f, 0.8f, 0.85f, 1.0f}),
             caption.key);
    return Label(box, name, {width, float(valueSize) + 8.0f}, {at.x, at.y - 12.0f}, "0", valueSize, color);
}

engine::Image* FilledBar(engine::SceneObject& parent, const std::string& name, engine::Vector2 size, engine::Vector2 at,
                         engine::Color color)
{
    engine::Image* track = AddImage(parent, name + "Track", size, {0.0f, 0.0f, 0.0f, 0.55f});
    MoveTo(*track->GetSceneObject(), at);
    // A child of the track, so moving the track moves both. It has the track's full size and is
    // cut by its fill amount, not by resizing.
    engine::Image* bar = AddImage(*track->GetSceneObject(), name, size, color);
    bar->type = engine::Image::Type::Filled;
    bar->fillMethod = engine::Image::FillMethod::Horizontal;
    bar->fillOrigin = int(engine::Image::OriginHorizontal::Left);
    return bar;
}

}  // namespace content::HudParts
