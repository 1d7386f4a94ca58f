/*
 * Builds the mission screen from code and registers the builder under the panel's prefab path. The
 * builder fills the root object it is given with a backdrop, a title, a row of three cards and a
 * close button. Each card is drawn from one entry of a constant table and carries its own
 * game::Level, whose fields are pointed at the card's open and locked parts. UIMissionPanel
 * receives the row that holds the cards, so the state of a single card stays with its Level.
 */
#include "content/panels/CloseButton.h"
#include "content/panels/MenuPanels.h"
#include "content/ui/Layout.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/progression/Level.h"
#include "game/menus/progression/UIMissionPanel.h"

#include <array>
#include <string>

namespace content {

namespace {
struct CardLook
{
    const char* title;
    const char* titleKey;
    const char* goal;
    const char* goalKey;
    const char* picture;
};
// The position in this table is the card's index: it fixes the place from left to right and the
// object name, Level0 to Level2. The titleKey and goalKey strings go to Localise along with the
// English text.
constexpr std::array<CardLook, 3> Cards{{
    {"DEATH MATCH", "1273", "Every fighter for himself", "1328", "Stage4"},
    {"DEFENSE", "1272", "Hold the courtyard", "1329", "Zombie3"},
    {"SURVIVAL", "1271", "Outlast the horde", "1330", "Zombie1"},
}};
constexpr engine::Vector2 CardSize{520.0f, 700.0f};

// A card: the picture, its name and goal; the open face with its PLAY button, or the lock face with the countdown.
void AddCard(engine::SceneObject& parent, int index)
{
    // The index is not checked, so it must be below the size of Cards; the loop in
    // RegisterMissionPanel has to stay in step with the table.
    const CardLook& look = Cards[static_cast<std::size_t>(index)];
    engine::SceneObject* card = AddImage(parent, "Level" + std::to_string(index), CardSize, engine::Color::White(),
                                         AtlasSprite("OtherAtlas", "PanelDark"))
                                    ->GetSceneObject();
    // Card 1 stands in the middle and the others 600 to either side. With cards 520 wide that
    // leaves 80 between them, and the outer edges at 860 fit the 1800 wide row.
    Place(card, {0.5f, 0.5f}, {(static_cast<float>(index) - 1.0f) * 600.0f, 0.0f});
    auto* level = card->AddComponent<game::Level>();

    Place(AddImage(*card, "Picture", {480.0f, 320.0f}, engine::Color::White(), AtlasSprite("ModeAtlas", look.picture))
              ->GetSceneObject(),
          {0.5f, 1.0f}, {0.0f, -30.0f});
    Place(Localise(AddLabel(*card, "Title", {480.0f, 70.0f}, look.title, 52, engine::Color{1.0f, 0.85f, 0.3f, 1.0f}),
                   look.titleKey)
              ->GetSceneObject(),
          {0.5f, 0.0f}, {0.0f, 260.0f});
    Place(Localise(AddLabel(*card, "Goal", {480.0f, 50.0f}, look.goal, 34), look.goalKey)->GetSceneObject(),
          {0.5f, 0.0f}, {0.0f, 200.0f});

    // UnLock is a bare strip with no image. The gold bar and the button are children of the card,
    // not of this strip, so switching it off does not hide them.
    engine::SceneObject* open = AddRectChild(*card, "UnLock", {480.0f, 20.0f});
    Place(open, {0.5f, 1.0f}, {0.0f, -12.0f});
    level->_unLock = open;
    level->_openImg =
        AddImage(*card, "OpenImg", {480.0f, 8.0f}, engine::Color{1.0f, 0.85f, 0.3f, 1.0f})->GetSceneObject();
    Place(level->_openImg.Get(), {0.5f, 0.0f}, {0.0f, 4.0f});
    level->_button = Localise(
        AddButton(*card, "Button", {300.0f, 100.0f}, AtlasSprite("OtherAtlas", "BtnYellow"), "PLAY", 44), "1327");
    Place(level->_button->GetSceneObject(), {0.5f, 0.0f}, {0.0f, 50.0f});

    // Added after the picture, the texts and the button so that it darkens them; the lock face
    // follows it and therefore stays bright.
    engine::SceneObject* lockBg =
        AddImage(*card, "LockBG", CardSize, engine::Color{0.0f, 0.0f, 0.0f, 0.55f})->GetSceneObject();
    level->_lockBG = lockBg;
    // The lock face: the padlock over the picture and the countdown where the PLAY button stands.
    engine::SceneObject* lock = AddStretchedChild(*card, "NotUnlock");
    level->_notUnlock = lock;
    Place(AddImage(*lock, "Lock", {140.0f, 140.0f}, engine::Color::White(), AtlasSprite("OtherAtlas", "RewardLock"))
              ->GetSceneObject(),
          {0.5f, 1.0f}, {0.0f, -120.0f});
    level->_timerText = AddLabel(*lock, "Timer", {400.0f, 80.0f}, "00:15:00", 60);
    Place(level->_timerText->GetSceneObject(), {0.5f, 0.0f}, {0.0f, 60.0f});
}
}  // namespace

// The mission cards: three timed battles side by side under the panel's title.
void RegisterMissionPanel()
{
    engine::TemplateRegistry::Register("Prefabs/UI/Panel/UIMissionPanel", [](engine::SceneObject& root) {
        FillParent(root);
        auto* panel = root.AddComponent<game::UIMissionPanel>();
        AddBackdrop(root, engine::Color{0.05f, 0.07f, 0.1f, 0.92f});
        Place(
            Localise(AddLabel(root, "Title", {1000.0f, 90.0f}, "MISSIONS", 64, engine::Color{1.0f, 0.85f, 0.3f, 1.0f}),
                     "1211")
                ->GetSceneObject(),
            {0.5f, 1.0f}, {0.0f, -70.0f});
        engine::SceneObject* cards = AddRectChild(root, "LevelChalange", {1800.0f, 760.0f});
        Place(cards, {0.5f, 0.5f}, {0.0f, -20.0f});
        // The cards are created in index order, so the order of the row's children matches the
        // table.
        for (int i = 0; i < 3; ++i)
            AddCard(*cards, i);
        panel->_levelChalange = cards;
        AddCloseButton(root, *panel, {160.0f, -70.0f});
    });
}

}  // namespace content
