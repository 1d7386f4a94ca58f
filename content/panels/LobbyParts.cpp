/*
 * Supplies the pieces that lobby screens are put together from: a member card, a match button, a
 * row of rank stars and a title. Each function hangs its objects under the parent it is given, and
 * all but the title return the piece the caller goes on to use. The card and the button come back
 * in a defined starting state, unknown for the one and idle for the other.
 */
#include "content/panels/LobbyParts.h"

#include "content/ui/Bursts.h"
#include "content/ui/Layout.h"
#include "content/ui/UISprites.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/framework/ui/mTextAdd.h"
#include "game/menus/progression/Message.h"
#include "game/menus/progression/RankStarItem.h"

namespace content {

namespace {
const engine::Color Gold{1.0f, 0.85f, 0.3f, 1.0f};
// Shared by the card and its lock cover, so that the cover hides the whole card.
constexpr engine::Vector2 CardSize{300.0f, 440.0f};
}  // namespace

// Views are added from back to front: picture area, avatar, texts and weapon, then the question
// mark, then the lock. The returned component holds the pointers needed to fill the card later.
game::Message* AddMemberCard(engine::SceneObject& parent, const std::string& name, engine::Vector2 position)
{
    engine::SceneObject* card =
        AddImage(parent, name, CardSize, engine::Color::White(), AtlasSprite("OtherAtlas", "PanelDark"))
            ->GetSceneObject();
    Place(card, {0.5f, 0.5f}, position);
    auto* message = card->AddComponent<game::Message>();
    message->_buddha =
        AddImage(*card, "Buddha", {280.0f, 200.0f}, engine::Color{0.2f, 0.25f, 0.3f, 1.0f})->GetSceneObject();
    Place(message->_buddha.Get(), {0.5f, 1.0f}, {0.0f, -10.0f});
    message->_avatarImg = AddImage(*card, "Avatar", {150.0f, 150.0f});
    // Centred on the picture area behind it: 35 + 150 / 2 = 110 from the top, and 10 + 200 / 2 =
    // 110.
    Place(message->_avatarImg->GetSceneObject(), {0.5f, 1.0f}, {0.0f, -35.0f});
    message->_nameText = AddLabel(*card, "Name", {280.0f, 50.0f}, "", 34, Gold);
    Place(message->_nameText->GetSceneObject(), {0.5f, 1.0f}, {0.0f, -220.0f});
    message->_classText = AddLabel(*card, "Class", {280.0f, 40.0f}, "", 28);
    Place(message->_classText->GetSceneObject(), {0.5f, 1.0f}, {0.0f, -268.0f});
    message->_integral = AddLabel(*card, "Integral", {280.0f, 40.0f}, "", 26);
    // The component sits on the same object as the text and gets no key here.
    message->_integral->GetSceneObject()->AddComponent<game::mTextAdd>();
    Place(message->_integral->GetSceneObject(), {0.5f, 1.0f}, {0.0f, -310.0f});
    message->_weaponImg = AddImage(*card, "Weapon", {240.0f, 80.0f});
    Place(message->_weaponImg->GetSceneObject(), {0.5f, 0.0f}, {0.0f, 16.0f});
    message->_uestionMark = AddLabel(*card, "Unknown", {200.0f, 200.0f}, "?", 160, Gold)->GetSceneObject();
    // Opaque, full size and added last, so while active it covers everything else on the card.
    engine::SceneObject* lock =
        AddImage(*card, "Lock", CardSize, engine::Color{0.03f, 0.04f, 0.06f, 1.0f}, RoundedRectSprite())
            ->GetSceneObject();
    AddImage(*lock, "Icon", {120.0f, 120.0f}, engine::Color::White(), AtlasSprite("OtherAtlas", "RewardLock"));
    // The last field to be set. UnknownSet must stay below it, so that it finds the card's views
    // in place.
    message->_lockObj = lock;
    // A place starts unknown until a participant is shown on it.
    message->UnknownSet();
    return message;
}

// The button has no label of its own; its two contents fill the same area and only the idle one
// starts active. Whoever switches them must hide one when showing the other. Only the button is
// returned, so the contents have to be reached through it.
engine::Button* AddMatchButton(engine::SceneObject& parent)
{
    engine::Button* button = AddButton(parent, "Chalange", {420.0f, 130.0f}, AtlasSprite("OtherAtlas", "BtnYellow"));
    engine::SceneObject* idle = AddStretchedChild(*button->GetSceneObject(), "BeginContent");
    Localise(AddLabel(*idle, "Text", {400.0f, 110.0f}, "START", 56, engine::Color{0.15f, 0.1f, 0.0f, 1.0f}), "1241");
    engine::SceneObject* matching = AddStretchedChild(*button->GetSceneObject(), "TimerContent");
    Localise(AddLabel(*matching, "Text", {400.0f, 110.0f}, "MATCHING... TAP TO CANCEL", 40,
                      engine::Color{0.15f, 0.1f, 0.0f, 1.0f}),
             "1313");
    matching->SetActive(false);
    return button;
}

// Centres the stars on the row. With count 5 and spacing 60 the first is at -0.5 * 60 * 4 = -120
// and the last at 120; a single star lands at 0. A count of 0 gives an empty row of zero width.
// Spacing is measured from centre to centre, so a value below starSize makes the stars overlap.
engine::SceneObject* AddRankStarRow(engine::SceneObject& parent, int count, float starSize, float spacing)
{
    engine::SceneObject* row = AddRectChild(parent, "Stars", {spacing * static_cast<float>(count), starSize});
    const float first = -0.5f * spacing * static_cast<float>(count - 1);
    for (int i = 0; i < count; ++i) {
        engine::Image* slot = AddImage(*row, "Star" + std::to_string(i), {starSize, starSize}, engine::Color::White(),
                                       AtlasSprite("OtherAtlas", "StarEmpty"));
        Place(slot->GetSceneObject(), {0.5f, 0.5f}, {first + spacing * static_cast<float>(i), 0.0f});
        slot->GetSceneObject()->AddComponent<game::RankStarItem>();
        // The full star lies over the slot's empty one at the same size, so hiding this child
        // brings the empty star back.
        AddImage(*slot->GetSceneObject(), "Finished", {starSize, starSize}, engine::Color::White(),
                 AtlasSprite("OtherAtlas", "Star"));
        AddBurst(*slot->GetSceneObject(), "LightEffect", {1.0f, 0.9f, 0.4f, 1.0f});
    }
    return row;
}

// Shows the string as passed, with no localisation key. Nothing is returned, so later changes have
// to find the "Title" object under the root.
void AddLobbyTitle(engine::SceneObject& root, const std::string& title)
{
    Place(AddLabel(root, "Title", {1000.0f, 90.0f}, title, 64, Gold)->GetSceneObject(), {0.5f, 1.0f}, {0.0f, -60.0f});
}

}  // namespace content
