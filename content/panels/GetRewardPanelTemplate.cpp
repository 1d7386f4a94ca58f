/*
 * Registers a template whose builder lays out the reward panel from back to front: backdrop,
 * title, card grid, close button, box picture and burst. The views that change at run time are
 * stored in the panel's fields, along with two effect templates loaded from resources. The grid
 * holds a single card, which serves as the pattern for the rest.
 */
#include "content/panels/MenuPanels.h"
#include "content/panels/CardViewParts.h"
#include "content/ui/Bursts.h"
#include "content/ui/Layout.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/progression/UIGetRewardPanel.h"

#include <string>

namespace content {

// The reward-card panel: a dark backdrop, a grid of ten card views over it, a close button and the box picture.
void RegisterGetRewardPanel()
{
    engine::TemplateRegistry::Register("Prefabs/UI/Panel/UIGetRewardPanel", [](engine::SceneObject& root) {
        FillParent(root);
        auto* panel = root.AddComponent<game::UIGetRewardPanel>();
        engine::Image* backdrop = AddBackdrop(root, engine::Color{0.0f, 0.0f, 0.0f, 0.47f});
        panel->bgImage = backdrop;
        Localise(AddLabel(root, "Title", {800.0f, 90.0f}, "REWARDS", 72, {1.0f, 0.85f, 0.3f, 1.0f}), "1219");
        // The label was not kept above, so it is found again by its object name; the two strings
        // must stay the same or the lookup fails.
        Place(root.GetTransform()->Find("Title")->GetSceneObject(), {0.5f, 1.0f}, {0.0f, -140.0f});

        engine::SceneObject* content = AddRectChild(root, "Content", {1300.0f, 640.0f});
        Place(content, {0.5f, 0.5f}, {0.0f, -8.0f});
        auto* grid = content->AddComponent<engine::GridLayoutGroup>();
        // Ten cards fit as two rows of five: 5 * 220 + 4 * 40 = 1260 of the 1300 width, and 2 *
        // 300 + 30 = 630 of the 640 height. A larger cell or gap can push the fifth card onto a
        // third row.
        grid->cellSize = {220.0f, 300.0f};
        grid->spacing = {40.0f, 30.0f};
        grid->childAlignment = engine::TextAnchor::MiddleCenter;
        AddCardView(*content, "CardItem");  // the panel copies it for every card
        panel->Content = content;

        panel->btn_Close = Localise(
            AddButton(root, "Close", {280.0f, 90.0f}, AtlasSprite("OtherAtlas", "BtnYellow"), "OK", 48), "1301");
        // Above the menu's tab bar (130 high) and below two full rows of cards.
        Place(panel->btn_Close->GetSceneObject(), {0.5f, 0.0f}, {0.0f, 125.0f});
        engine::Image* box =
            AddImage(root, "BoxItem", {260.0f, 260.0f}, engine::Color::White(), AtlasSprite("OtherAtlas", "Box3"));
        // Starts hidden; the panel holds the object, not the image, so it can switch the whole
        // picture.
        box->GetSceneObject()->SetActive(false);
        panel->BoxItem = box->GetSceneObject();
        panel->OpenBoxPar = AddBurst(root, "OpenBoxPar", {1.0f, 0.85f, 0.3f, 1.0f}, 1.0f);
        panel->AfterOpenCardPar = engine::Resources::Load<engine::Template>("Prefabs/Effect/AfterOpenCardPar");
        panel->BluePar = engine::Resources::Load<engine::Template>("Prefabs/Effect/BluePar");
    });
}

}  // namespace content
