/*
 * Builds the battle-royale lobby panel from three blocks: the player's card, the bag and the
 * matchmaking strip. The helpers add their objects under the root and store in the panel the parts
 * it works with later. Bag slots come with a ready but hidden card view, so a collected card can
 * be shown without building anything. Counter and bar start at zero, and apart from the close
 * button no click handler is attached here.
 */
#include "content/arsenal/GearPanels.h"
#include "content/panels/CloseButton.h"
#include "content/panels/LobbyParts.h"
#include "content/panels/LobbyPanels.h"
#include "content/ui/Layout.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/arsenal/EquipItem.h"
#include "game/menus/progression/TakeUpEquipItem.h"
#include "game/menus/progression/UIChickenPanel.h"

#include <string>

namespace content {

namespace {
using engine::Color;
const Color Gold{1.0f, 0.85f, 0.3f, 1.0f};
// Tied to the layout in AddBag, two rows of five; an eleventh slot would land exactly on the
// sixth.
constexpr int SlotCount = 10;

// The bag: two rows of card slots over the collect button with its video mark.
void AddBag(engine::SceneObject& root, game::UIChickenPanel& panel)
{
    engine::SceneObject* bag =
        AddImage(root, "Bag", {1000.0f, 560.0f}, Color{0.0f, 0.0f, 0.0f, 0.45f})->GetSceneObject();
    Place(bag, {0.5f, 0.5f}, {230.0f, 40.0f});
    Place(Localise(AddLabel(*bag, "Caption", {900.0f, 60.0f}, "COLLECTED IN THE ROYALE", 38, Gold), "1310")
              ->GetSceneObject(),
          {0.5f, 1.0f}, {0.0f, -10.0f});
    engine::SceneObject* slots = AddRectChild(*bag, "EquipList", {900.0f, 360.0f});
    Place(slots, {0.5f, 1.0f}, {0.0f, -80.0f});
    for (int i = 0; i < SlotCount; ++i) {
        engine::SceneObject* slot =
            AddImage(*slots, "Slot" + std::to_string(i), {160.0f, 160.0f}, Color{0.15f, 0.17f, 0.2f, 1.0f})
                ->GetSceneObject();
        // Columns stand at -360, -180, 0, 180 and 360, which leaves 20 units between slots 160
        // wide. Slot 7 has column 2 and lies in the lower row, so it goes to (0, -90).
        Place(slot, {0.5f, 0.5f}, {(static_cast<float>(i % 5) - 2.0f) * 180.0f, i < 5 ? 90.0f : -90.0f});
        auto* item = slot->AddComponent<game::TakeUpEquipItem>();
        // The template at EquipItemPath must be registered before this panel is built, because its
        // view is used at once.
        engine::SceneObject* view = engine::Instantiate(EquipItemPath, slot->GetTransform());
        item->_equipItem = view->GetComponent<game::EquipItem>();
        // Until the view is switched on, the slot shows only its dark square.
        view->SetActive(false);
    }
    panel._equipListParent = slots;
    panel.btn_Collect = Localise(
        AddButton(*bag, "Collect", {340.0f, 100.0f}, AtlasSprite("OtherAtlas", "BtnBlue"), "COLLECT", 44), "1311");
    Place(panel.btn_Collect->GetSceneObject(), {0.5f, 0.0f}, {0.0f, 20.0f});
    // A child of the collect button, so it follows the button. The offset below pushes it 10 units
    // right of and 20 above the button's top right corner.
    engine::SceneObject* ad = Localise(AddLabel(*panel.btn_Collect->GetSceneObject(), "AdIcon", {90.0f, 60.0f}, "▶AD",
                                                28, Color{1.0f, 0.4f, 0.3f, 1.0f}),
                                       "1317")
                                  ->GetSceneObject();
    Place(ad, {1.0f, 1.0f}, {10.0f, 20.0f});
    panel._adIcon = ad;
}

// The matchmaking counter and its bar over the start button.
void AddMatching(engine::SceneObject& root, game::UIChickenPanel& panel)
{
    engine::SceneObject* bar =
        AddImage(root, "MatchBar", {700.0f, 36.0f}, Color{0.0f, 0.0f, 0.0f, 0.6f})->GetSceneObject();
    Place(bar, {0.5f, 0.0f}, {-120.0f, 90.0f});
    engine::Image* fill = AddImage(*bar, "Fill", {700.0f, 36.0f}, Color{1.0f, 0.78f, 0.15f, 1.0f});
    // A filled image shows the share of itself given by fillAmount, from 0 to 1: 0.25 would show
    // 175 of the 700 units. Starting at 0 leaves only the dark bar visible.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillAmount = 0.0f;
    panel.img_MatchSlider = fill;
    panel.text_PlayerMatch = AddLabel(*bar, "Count", {300.0f, 60.0f}, "[0/100]", 40);
    // The offset equals the label's height, so the text rests on the bar's upper edge.
    Place(panel.text_PlayerMatch->GetSceneObject(), {0.5f, 1.0f}, {0.0f, 60.0f});
    Localise(AddLabel(*bar, "Players", {340.0f, 60.0f}, "PLAYERS", 32, Gold, engine::Text::TextAnchor::MiddleLeft),
             "1312");
    // Found by name, so this string must match the one given to AddLabel above.
    Place(bar->GetTransform()->Find("Players")->GetSceneObject(), {0.0f, 1.0f}, {0.0f, 60.0f});
    panel.btn_Chalange = AddMatchButton(root);
    Place(panel.btn_Chalange->GetSceneObject(), {1.0f, 0.0f}, {-60.0f, 55.0f});
}
}  // namespace

// The battle-royale lobby: the player's card at the left, the bag of collected cards, and the matchmaking below.
void RegisterChickenPanel()
{
    engine::TemplateRegistry::Register("Prefabs/UI/Panel/UIChickenPanel", [](engine::SceneObject& root) {
        FillParent(root);
        auto* panel = root.AddComponent<game::UIChickenPanel>();
        // Comes first because later children are drawn over earlier ones.
        AddBackdrop(root, Color{0.05f, 0.07f, 0.1f, 0.95f});
        AddLobbyTitle(root, "BATTLE ROYALE");
        // Refers to the title by its object name, so it has to follow AddLobbyTitle.
        Localise(root, "Title", "1214");
        panel->_playerMessage = AddMemberCard(root, "PlayerMessage", {-560.0f, 40.0f});
        AddBag(root, *panel);
        AddMatching(root, *panel);
        AddCloseButton(root, *panel, {40.0f, -20.0f});
    });
}

}  // namespace content
