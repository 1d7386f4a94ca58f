/*
 * Builds the pieces that several arsenal panels share: a display bar, a scrolled grid and a stat
 * row. Each one is created under the caller's parent and handed back for the caller to place or
 * fill. The stat row contains a bar from the same helper and stores its parts in a PropItem, so
 * later code reaches them through that component.
 */
#include "content/arsenal/ArsenalParts.h"

#include "content/ui/Layout.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/framework/ui/mTextAdd.h"
#include "game/menus/arsenal/PropItem.h"

namespace content {

engine::Slider* AddBar(engine::SceneObject& parent, const std::string& name, engine::Vector2 size, engine::Color fill)
{
    engine::Image* track = AddImage(parent, name, size, engine::Color{0.08f, 0.09f, 0.11f, 0.9f});
    track->raycastTarget = false;
    engine::SceneObject* background = AddStretchedChild(*track->GetSceneObject(), "Background");
    background->AddComponent<engine::Image>()->color = engine::Color{0.2f, 0.22f, 0.26f, 1.0f};
    engine::SceneObject* bar = AddStretchedChild(*track->GetSceneObject(), "Fill");
    auto* fillImage = bar->AddComponent<engine::Image>();
    fillImage->color = fill;
    fillImage->raycastTarget = false;
    auto* slider = track->GetSceneObject()->AddComponent<engine::Slider>();
    // The cast is unchecked and relies on AddStretchedChild giving the bar a RectTransform.
    slider->fillRect = static_cast<engine::RectTransform*>(bar->GetTransform());
    // The bar only displays a value. It starts empty, and the first value is set without telling
    // listeners.
    slider->interactable = false;
    slider->SetValueWithoutNotify(0.0f);
    return slider;
}

engine::SceneObject* AddScrolledGrid(engine::SceneObject& parent, engine::Vector2 size, engine::Vector2 anchor,
                                     engine::Vector2 offset, engine::Vector2 cell, engine::Vector2 spacing, int columns)
{
    engine::SceneObject* viewport =
        AddImage(parent, "Scroll", size, engine::Color{0.03f, 0.04f, 0.06f, 0.92f})->GetSceneObject();
    Place(viewport, anchor, offset);
    viewport->AddComponent<engine::RectMask2D>();
    engine::SceneObject* grid = AddRectChild(*viewport, "WeaponParent", size);
    auto* rect = RectOf(*grid);
    // Anchors and pivot both sit at the top centre, so when the fitter changes the height the top
    // edge stays put and the extra goes downwards.
    rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
    layout->cellSize = cell;
    layout->spacing = spacing;
    layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = columns;
    layout->childAlignment = engine::TextAnchor::UpperCenter;
    // The height follows the number of cells: three rows of 130 with gaps of 14 need 3 * 130 + 2 *
    // 14 = 418. Only the vertical fit is set, so the width stays that of the viewport.
    grid->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    scroll->content = rect;
    scroll->viewport = RectOf(*viewport);
    scroll->horizontal = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    return grid;
}

// Texts and bar are created empty, and the PropItem fields are the way to fill them. The bar takes
// 680 of the row's 760, which leaves 80, the same figure as the name's offset, so change the two
// together.
engine::SceneObject* AddStatRow(engine::SceneObject& parent, const std::string& name)
{
    engine::SceneObject* row = AddRectChild(parent, name, {760.0f, 80.0f});
    auto* item = row->AddComponent<game::PropItem>();
    engine::Image* icon = AddImage(*row, "Icon", {64.0f, 64.0f});
    Place(icon->GetSceneObject(), {0.0f, 0.5f}, {0.0f, 0.0f});
    item->Image_Prop = icon;
    engine::Text* label =
        AddLabel(*row, "Name", {260.0f, 40.0f}, "", 30, engine::Color::White(), engine::Text::TextAnchor::MiddleLeft);
    Place(label->GetSceneObject(), {0.0f, 1.0f}, {80.0f, 0.0f});
    // No key is set on the mTextAdd here, since the row does not yet know which stat it will show.
    label->GetSceneObject()->AddComponent<game::mTextAdd>();
    item->text_Name = label;
    engine::Text* value =
        AddLabel(*row, "Value", {300.0f, 40.0f}, "", 30, engine::Color::White(), engine::Text::TextAnchor::MiddleRight);
    Place(value->GetSceneObject(), {1.0f, 1.0f}, {0.0f, 0.0f});
    item->text_PropValue = value;
    engine::Slider* bar = AddBar(*row, "Slider", {680.0f, 22.0f}, engine::Color::White());
    Place(bar->GetSceneObject(), {1.0f, 0.0f}, {0.0f, 6.0f});
    item->PercentSlider = bar;
    return row;
}

}  // namespace content
