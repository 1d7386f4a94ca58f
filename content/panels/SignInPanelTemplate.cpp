/*
 * Registers a builder for the daily sign-in panel: it lays out a dialog body with three day cards
 * and a close button, and stores the cards in the panel's reward list in day order. A card is
 * built with its state looks all present at once, the grey and the live claim button, the shade
 * and the claimed mark, and its item component receives a pointer to each. Which of them shows is
 * not decided here. Sibling order matters, because later children draw over earlier ones.
 */
#include "content/panels/CloseButton.h"
#include "content/panels/DialogParts.h"
#include "content/panels/MenuPanels.h"
#include "content/ui/Layout.h"
#include "content/ui/UISprites.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/ui/mTextAdd.h"
#include "game/menus/progression/UISignInPanel.h"

#include <string>

namespace content {

namespace {
using engine::Color;
using engine::SceneObject;

const Color Gold{1.0f, 0.85f, 0.3f, 1.0f};

// One day: its label, the gun, the claim button over its inactive look, and the claimed shade and mark.
game::SignInItem* AddDay(SceneObject& body, int day)
{
    // Day 0 becomes Day1 at x = -440, day 1 sits at 0 and day 2 at 440; cards 400 wide leave gaps
    // of 40.
    SceneObject* card = AddRoundedImage(body, "Day" + std::to_string(day + 1), {400.0f, 560.0f},
                                        {static_cast<float>(day - 1) * 440.0f, -40.0f}, Color{0.1f, 0.12f, 0.16f, 1.0f})
                            ->GetSceneObject();
    auto* item = card->AddComponent<game::SignInItem>();
    engine::Text* label = AddLabel(*card, "DayName", {360.0f, 70.0f}, "", 48, Gold);
    Place(label->GetSceneObject(), {0.5f, 1.0f}, {0.0f, -20.0f});
    item->_dayName = label->GetSceneObject()->AddComponent<game::mTextAdd>();
    SceneObject* picture = AddRectChild(*card, "Reward", {360.0f, 240.0f});
    Place(picture, {0.5f, 0.5f}, {0.0f, 30.0f});
    item->_rewardImg = picture->AddComponent<engine::RawImage>();
    item->_rewardImg->raycastTarget = false;

    SceneObject* inactive =
        AddRoundedImage(*card, "GetButton", {260.0f, 90.0f}, {}, Color{0.32f, 0.33f, 0.36f, 1.0f})->GetSceneObject();
    Place(inactive, {0.5f, 0.0f}, {0.0f, 30.0f});
    Place(Localise(AddLabel(*inactive, "Text", {260.0f, 90.0f}, "CLAIM", 40, Color{0.6f, 0.6f, 0.63f, 1.0f}), "1260")
              ->GetSceneObject(),
          {0.5f, 0.5f}, {});
    item->_getButton = inactive;
    // Same size and place as the grey look above, and added after it, so the live button hides it
    // while active.
    engine::Button* claim = Localise(
        AddButton(*card, "GetBtn", {260.0f, 90.0f}, AtlasSprite("OtherAtlas", "BtnYellow"), "CLAIM", 40), "1260");
    Place(claim->GetSceneObject(), {0.5f, 0.0f}, {0.0f, 30.0f});
    item->_getBtn = claim->GetSceneObject();

    item->_shade =
        AddRoundedImage(*card, "Shade", {400.0f, 560.0f}, {}, Color{0.0f, 0.0f, 0.0f, 0.55f})->GetSceneObject();
    // The shade covers the whole card, claim button included, so it must let clicks through.
    item->_shade->GetComponent<engine::Image>()->raycastTarget = false;
    // Added after the shade so that the mark stays bright on the darkened card.
    item->_select = Localise(AddLabel(*card, "Select", {360.0f, 90.0f}, "CLAIMED", 56, Gold), "1289")->GetSceneObject();
    return item;
}
}  // namespace

// The sign-in: three day cards side by side with their guns.
void RegisterSignInPanel()
{
    engine::TemplateRegistry::Register("Prefabs/UI/Panel/UISignInPanel", [](SceneObject& root) {
        FillParent(root);
        auto* panel = root.AddComponent<game::UISignInPanel>();
        SceneObject* body = AddDialogBody(root, {1400.0f, 800.0f}, "DAILY SIGN-IN");
        Localise(*body, "Title", "1216");
        panel->_panel = body;
        for (int day = 0; day < 3; ++day)
            panel->_rewardList.emplace_back(AddDay(*body, day));
        AddCloseButton(root, *panel, {40.0f, -40.0f});
    });
}

}  // namespace content
