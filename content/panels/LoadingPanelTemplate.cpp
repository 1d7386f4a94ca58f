/*
 * Registers a full-screen template that holds two views in one tree: a progress bar with its
 * percentage, and a match view with two columns of player cards. The match view and the halt text
 * start hidden, so a new panel shows only the bar and the percentage over the background.
 * AddCardRow builds a column by calling AddCard for each place. The panel receives just the two
 * column rects, while each card's views are stored in the LoadingItem on that card.
 */
#include "content/ContentParts.h"
#include "content/ui/Layout.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/framework/resources/LoadingItem.h"
#include "game/framework/resources/UILoadingPanel.h"

#include <string>

namespace content {

namespace {
// Enough cards for the largest team (five a side).
constexpr int CardsPerRow = 5;

// Takes no position, so the text starts in the middle of its parent; the percentage is moved
// afterwards and the halt text stays there.
engine::Text* AddText(engine::SceneObject& parent, const std::string& name, engine::Vector2 size, int fontSize)
{
    auto* text = AddRectChild(parent, name, size)->AddComponent<engine::Text>();
    text->fontSize = fontSize;
    text->alignment = engine::Text::TextAnchor::MiddleCenter;
    return text;
}

// One player's card: avatar on the left, flag and name along the top, the loading bar on its track below them.
void AddCard(engine::SceneObject& row, int index)
{
    // Cards run downward around the column's middle: index 0 is at y 240, index 2 at 0 and index 4
    // at -240. At 100 high they leave gaps of 20 and fill 580 of the column's 600, so a sixth
    // would fall outside.
    engine::SceneObject* card = AddImageChild(row, "Item" + std::to_string(index), engine::Vector2{380.0f, 100.0f},
                                              engine::Vector2{0.0f, 240.0f - 120.0f * float(index)})
                                    ->GetSceneObject();
    card->GetComponent<engine::Image>()->color = engine::Color{1.0f, 1.0f, 1.0f, 0.06f};
    auto* item = card->AddComponent<game::LoadingItem>();
    item->_avatarImg = AddImageChild(*card, "Avatar", engine::Vector2{84.0f, 84.0f}, engine::Vector2{-138.0f, 0.0f});
    item->_Count = AddImageChild(*card, "Country", engine::Vector2{48.0f, 32.0f}, engine::Vector2{-60.0f, 20.0f});
    item->_nameTxt = AddTextChild(*card, "Name", engine::Vector2{220.0f, 40.0f}, engine::Vector2{75.0f, 20.0f}, 26);
    // The name's box starts at 75 - 110 = -35, right beside the flag's edge at -36; left alignment
    // keeps short names next to the flag.
    item->_nameTxt->alignment = engine::Text::TextAnchor::MiddleLeft;
    // Two units larger than the bar on each side and on the same centre, so it shows as a thin
    // border even when the bar is full.
    AddImageChild(*card, "Track", engine::Vector2{264.0f, 16.0f}, engine::Vector2{46.0f, -24.0f})->color =
        engine::Color{0.0f, 0.0f, 0.0f, 0.5f};
    engine::Image* bar =
        AddImageChild(*card, "Loading", engine::Vector2{260.0f, 12.0f}, engine::Vector2{46.0f, -24.0f});
    bar->color = engine::Color{0.95f, 0.7f, 0.15f, 1.0f};
    bar->type = engine::Image::Type::Filled;
    bar->fillMethod = engine::Image::FillMethod::Horizontal;
    // Starts empty; an amount of 0.25 would show 65 of the 260 units.
    bar->fillAmount = 0.0f;
    item->_loadingImg = bar;
}

// Stacks the cards in one column, despite the name. With x at -350 and 350 and a width of 400, the
// two columns leave 300 free between them.
engine::RectTransform* AddCardRow(engine::SceneObject& matchPanel, const std::string& name, float x)
{
    engine::SceneObject* row = AddPlacedChild(matchPanel, name, engine::Vector2{400.0f, 600.0f}, {x, 0.0f});
    for (int i = 0; i < CardsPerRow; ++i)
        AddCard(*row, i);
    return RectOf(*row);
}
}  // namespace

// The loading screen of "Start" and "LoadingScene": a bar with its percentage, and the match view of both teams.
void RegisterLoadingPanel()
{
    engine::TemplateRegistry::Register("Prefabs/UI/Panel/UILoadingPanel", [](engine::SceneObject& root) {
        auto* rect = root.AddComponent<engine::RectTransform>();
        // With the anchors on opposite corners the size delta is added to the parent's size, so
        // zero makes the panel fill the screen at any resolution.
        rect->SetAnchors(engine::Vector2{0.0f, 0.0f}, engine::Vector2{1.0f, 1.0f});
        rect->SetSizeDelta(engine::Vector2{0.0f, 0.0f});
        auto* panel = root.AddComponent<game::UILoadingPanel>();
        AddStretchedChild(root, "Bg")->AddComponent<engine::Image>()->color = engine::Color{0.08f, 0.1f, 0.12f, 1.0f};

        engine::SceneObject* sliderObject = AddRectChild(root, "Slider", engine::Vector2{1000.0f, 24.0f});
        // The cast holds because AddRectChild gives the object a rect transform.
        static_cast<engine::RectTransform*>(sliderObject->GetTransform())
            ->SetAnchoredPosition(engine::Vector2{0.0f, -300.0f});
        // The track shows how far the bar has to go.
        AddStretchedChild(*sliderObject, "Background")->AddComponent<engine::Image>()->color =
            engine::Color{1.0f, 1.0f, 1.0f, 0.12f};
        // Added after the background so that it is drawn over it.
        engine::SceneObject* fill = AddStretchedChild(*sliderObject, "Fill");
        fill->AddComponent<engine::Image>()->color = engine::Color{0.95f, 0.7f, 0.15f, 1.0f};
        auto* slider = sliderObject->AddComponent<engine::Slider>();
        // The fill rect and the range are set before the value, so the starting 0 is applied to a
        // slider that is already complete, and no change event is raised for it.
        slider->fillRect = static_cast<engine::RectTransform*>(fill->GetTransform());
        slider->SetMinValue(0.0f);
        slider->SetMaxValue(1.0f);
        slider->SetValueWithoutNotify(0.0f);
        // The bar only displays progress; the player must not be able to drag it.
        slider->interactable = false;
        panel->processBar = slider;

        panel->text_Percent = AddText(root, "Percent", engine::Vector2{300.0f, 50.0f}, 30);
        static_cast<engine::RectTransform*>(panel->text_Percent->GetTransform())
            ->SetAnchoredPosition(engine::Vector2{0.0f, -340.0f});

        panel->text_Halt = AddText(root, "Halt", engine::Vector2{1400.0f, 300.0f}, 30);
        panel->text_Halt->color = engine::Color{1.0f, 0.45f, 0.4f, 1.0f};
        panel->text_Halt->supportRichText = false;  // file paths and cell texts are shown as they are
        panel->text_Halt->GetSceneObject()->SetActive(false);

        engine::SceneObject* matchPanel = AddStretchedChild(root, "MatchPanel");
        panel->_leftRect = AddCardRow(*matchPanel, "Left", -350.0f);
        panel->_rightRect = AddCardRow(*matchPanel, "Right", 350.0f);
        // Hiding the parent hides both columns at once, so the panel needs only this object to
        // switch the match view.
        matchPanel->SetActive(false);
        panel->_matchPanel = matchPanel;
    });
}

}  // namespace content
