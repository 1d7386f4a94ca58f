/*
 * Builds the rating prompt as two dialogs of the same make under one backdrop: a question with two
 * buttons and a reward view with one. AddDialog makes the frame and its text, and the builder adds
 * the buttons. No click handlers are attached here; UIRatePanel receives the buttons and both
 * views.
 */
#include "content/panels/DialogParts.h"
#include "content/panels/MenuPanels.h"
#include "content/ui/Layout.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/progression/UIRatePanel.h"

namespace content {

namespace {
// Returns the dialog's frame so that the caller can add buttons to it. The text is always a child
// named Text, which the lookup inside depends on.
engine::SceneObject* AddDialog(engine::SceneObject& root, const char* name, const char* question, const char* key)
{
    engine::SceneObject* view =
        AddImage(root, name, {900.0f, 460.0f}, engine::Color::White(), DialogFace())->GetSceneObject();
    Localise(AddLabel(*view, "Text", {820.0f, 220.0f}, question, 44), key);
    Place(view->GetTransform()->Find("Text")->GetSceneObject(), {0.5f, 1.0f}, {0.0f, -40.0f});
    return view;
}
}  // namespace

// The rate prompt: the question with its two answers, then the reward view with its collect button.
void RegisterRatePanel()
{
    engine::TemplateRegistry::Register("Prefabs/UI/Panel/UIRatePanel", [](engine::SceneObject& root) {
        FillParent(root);
        auto* panel = root.AddComponent<game::UIRatePanel>();
        AddBackdrop(root, engine::Color{0.0f, 0.0f, 0.0f, 0.6f});

        engine::SceneObject* question = AddDialog(root, "RateObj", "Enjoying the game? Please rate us!", "1220");
        panel->btn_Yes = Localise(
            AddButton(*question, "Yes", {300.0f, 100.0f}, AtlasSprite("OtherAtlas", "BtnYellow"), "RATE", 44), "1339");
        // Offsets of 170 either way with buttons 300 wide leave 40 between the two answers.
        Place(panel->btn_Yes->GetSceneObject(), {0.5f, 0.0f}, {170.0f, 50.0f});
        panel->btn_No = Localise(
            AddButton(*question, "No", {300.0f, 100.0f}, AtlasSprite("OtherAtlas", "BtnBlue"), "LATER", 44), "1340");
        Place(panel->btn_No->GetSceneObject(), {0.5f, 0.0f}, {-170.0f, 50.0f});
        panel->RateObj = question;

        // The amount is part of the wording; nothing in this builder pays it out.
        engine::SceneObject* reward = AddDialog(root, "Rewards", "Thank you! Here is 3000 money.", "1341");
        panel->btn_Get = Localise(
            AddButton(*reward, "Get", {300.0f, 100.0f}, AtlasSprite("OtherAtlas", "BtnYellow"), "COLLECT", 44), "1311");
        Place(panel->btn_Get->GetSceneObject(), {0.5f, 0.0f}, {0.0f, 50.0f});
        // Both views are left at the same default position, so the reward view starts inactive to
        // keep it off the question.
        reward->SetActive(false);
        panel->Rewards = reward;
    });
}

}  // namespace content
