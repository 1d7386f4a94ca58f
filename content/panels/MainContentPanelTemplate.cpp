/*
 * Builds the home tab as a tree of widgets and hands the parts to a UIMainContentPanel. The
 * builder registered under the prefab path adds that component to the root first, then passes it
 * by reference through the Build helpers, which store what they create in its fields. The
 * component is therefore the state they share, and a widget that is not stored in it can be
 * reached just by its name or parent. The rank card's builder calls the star and box builders
 * itself, because their widgets hang on its card. Empty texts and inactive objects are starting
 * states, to be filled or shown later.
 */
#include "content/panels/MenuPanels.h"
#include "content/ui/Bursts.h"
#include "content/panels/LobbyParts.h"
#include "content/ui/Layout.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/ui/mTextAdd.h"
#include "game/menus/progression/RankStarItem.h"
#include "game/menus/progression/StarBoxItem.h"
#include "game/menus/progression/TimeReward.h"
#include "game/menus/progression/UIMainContentPanel.h"

#include <string>

namespace content {

namespace {
using engine::Color;
using engine::Vector2;

const Color CardColor{1.0f, 1.0f, 1.0f, 0.95f};
// For secondary texts such as the level, the gun kind and the stars a box needs, so that titles
// and names stand out against them.
const Color Muted{0.72f, 0.78f, 0.85f, 1.0f};

// The offset counts from the anchor: {0, 0.5} measures from the middle of the parent's left edge,
// {1, 0.5} from the middle of its right edge, where a negative x moves the card inwards. The scene
// object is returned, not the image, because callers use the card as the parent of its contents.
engine::SceneObject* AddCard(engine::SceneObject& root, const char* name, Vector2 size, Vector2 anchor, Vector2 at)
{
    return Place(AddImage(root, name, size, CardColor, AtlasSprite("OtherAtlas", "PanelDark"))->GetSceneObject(),
                 anchor, at);
}

// One sprite serves both directions. The caller must still pass an offset on the matching side,
// since the flag changes the look and not the place.
engine::Button* AddArrow(engine::SceneObject& parent, const std::string& name, Vector2 at, bool left)
{
    // Big enough for a thumb on a phone.
    engine::Button* arrow = AddButton(parent, name, {84.0f, 84.0f}, AtlasSprite("OtherAtlas", "Arrow"));
    Place(arrow->GetSceneObject(), {0.5f, 0.5f}, at);
    // A negative x scale mirrors the picture about its pivot. Code that later animates this
    // arrow's scale has to keep the minus sign, or the arrow turns round.
    if (left) arrow->GetTransform()->SetLocalScale({-1.0f, 1.0f, 1.0f});
    return arrow;
}

// The star count of 7 appears twice here, in the row and in the "0/7" text, and the last star box
// asks for 7 as well. Change them together.
void BuildStars(engine::SceneObject& card, game::UIMainContentPanel& panel)
{
    // Seven stars of 64 at a spacing of 80 span 6 * 80 + 64 = 544 units, which fits the 640 wide
    // card with 48 to spare on each side.
    engine::SceneObject* row = AddRankStarRow(card, 7, 64.0f, 80.0f);
    Place(row, {0.5f, 0.5f}, {0.0f, -10.0f});
    // The panel gets the row's transform and not the single stars, so their order under the row is
    // what tells them apart.
    panel._starParent = row->GetTransform();

    // The dark back has the same size and place as the fill, so it shows wherever the fill is not
    // drawn.
    engine::Image* back = AddImage(card, "SliderBack", {520.0f, 28.0f}, {0.0f, 0.0f, 0.0f, 0.6f});
    Place(back->GetSceneObject(), {0.5f, 0.5f}, {0.0f, -80.0f});
    engine::Image* fill = AddImage(card, "Slider", {520.0f, 28.0f}, {1.0f, 0.78f, 0.15f, 1.0f});
    Place(fill->GetSceneObject(), {0.5f, 0.5f}, {0.0f, -80.0f});
    // Moving the pivot to the left edge would shift the bar, so its position is set again: half of
    // 520 is 260, and a left edge at -260 makes it span -260 to 260, exactly over the back.
    // Scaling the fill or changing its width now works from the left end.
    RectOf(*fill->GetSceneObject())->SetPivot({0.0f, 0.5f});
    RectOf(*fill->GetSceneObject())->SetAnchoredPosition({-260.0f, -80.0f});
    // A filled image draws a part of its sprite by its fill amount, so progress can be shown
    // without resizing the rect.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    panel._starSlider = fill;
    panel._startSliderText = AddLabel(card, "SliderText", {200.0f, 40.0f}, "0/7", 28);
    Place(panel._startSliderText->GetSceneObject(), {0.5f, 0.5f}, {0.0f, -80.0f});
    // The star is a child of the fill, so it moves with the bar and its position is relative to
    // it. It starts hidden.
    engine::Image* flying =
        AddImage(*fill->GetSceneObject(), "FlyStar", {48.0f, 48.0f}, Color::White(), AtlasSprite("OtherAtlas", "Star"));
    flying->GetSceneObject()->SetActive(false);
    panel.effect_Star = flying->GetSceneObject();
}

// Needs both parents: the slots belong to the card, while the flying boxes belong to the root, so
// that their positions are relative to the whole panel and do not depend on the card.
void BuildBoxes(engine::SceneObject& root, engine::SceneObject& card, game::UIMainContentPanel& panel)
{
    for (int i = 0; i < 3; ++i) {
        engine::Button* slot =
            AddButton(card, "StarBox" + std::to_string(i), {110.0f, 110.0f}, AtlasSprite("OtherAtlas", "StarBoxDark"));
        // The three slots stand at x = -170, 0 and 170. At 110 wide they leave gaps of 60.
        Place(slot->GetSceneObject(), {0.5f, 0.5f}, {-170.0f + 170.0f * float(i), -190.0f});
        auto* box = slot->GetSceneObject()->AddComponent<game::StarBoxItem>();
        // The slot's own button picture doubles as the box picture, so changing the sprite between
        // dark, lit and open changes the button's face.
        box->_boxImg = slot->GetSceneObject()->GetComponent<engine::Image>();
        box->_unLightSprite = AtlasSprite("OtherAtlas", "StarBoxDark");
        box->_lightSprite = AtlasSprite("OtherAtlas", "StarBoxLit");
        box->_openedSprite = AtlasSprite("OtherAtlas", "StarBoxOpen");
        // The needed stars are 3, 5 and 7 for i = 0, 1 and 2. This is a label and sets no
        // threshold on the box item, so the rule that opens a box must use the same numbers.
        AddLabel(*slot->GetSceneObject(), "Need", {110.0f, 30.0f}, std::to_string(3 + 2 * i) + "★", 24, Muted);
        Place(slot->GetSceneObject()->GetTransform()->Find("Need")->GetSceneObject(), {0.5f, 0.0f}, {0.0f, -30.0f});
        engine::Image* flying = AddImage(root, "FlyBox" + std::to_string(i), {128.0f, 128.0f}, Color::White(),
                                         AtlasSprite("OtherAtlas", "StarBoxLit"));
        flying->GetSceneObject()->SetActive(false);
        box->img_Box = flying;
        // The index is the box's place from left to right, so entry 0 is the three-star box.
        panel.StarBoxItems[static_cast<std::size_t>(i)] = box;
    }
}

// The card starts 230 units from the left, which clears the menu frame's left column: its buttons
// start at 20 and are 190 wide, so they end at 210.
void BuildRankCard(engine::SceneObject& root, game::UIMainContentPanel& panel)
{
    engine::SceneObject* card = AddCard(root, "RankCard", {640.0f, 560.0f}, {0.0f, 0.5f}, {230.0f, 10.0f});
    panel.img_StageBG = AddImage(*card, "StageBG", {600.0f, 180.0f}, {1.0f, 1.0f, 1.0f, 0.5f});
    Place(panel.img_StageBG->GetSceneObject(), {0.5f, 1.0f}, {0.0f, -20.0f});
    panel._rankIcon = AddImage(*card, "RankIcon", {120.0f, 120.0f});
    Place(panel._rankIcon->GetSceneObject(), {0.5f, 1.0f}, {-200.0f, -50.0f});
    // The mark is a child of the rank icon, so it follows the icon when that moves or is hidden.
    // It has to be switched on by itself.
    engine::Text* rankUp = Localise(
        AddLabel(*panel._rankIcon->GetSceneObject(), "RankUp", {120.0f, 36.0f}, "UP!", 28, {0.4f, 1.0f, 0.4f, 1.0f}),
        "1322");
    Place(rankUp->GetSceneObject(), {0.5f, 0.0f}, {0.0f, -20.0f});
    rankUp->GetSceneObject()->SetActive(false);
    engine::Text* title = AddLabel(*card, "Title", {360.0f, 60.0f}, "", 44, {1.0f, 0.85f, 0.3f, 1.0f},
                                   engine::Text::TextAnchor::MiddleLeft);
    Place(title->GetSceneObject(), {0.5f, 1.0f}, {60.0f, -60.0f});
    // The text component goes on the label's own object, and the panel keeps this component
    // instead of the plain label.
    panel._TitleText = title->GetSceneObject()->AddComponent<game::mTextAdd>();
    panel._currentLevel =
        AddLabel(*card, "Level", {360.0f, 44.0f}, "", 32, Muted, engine::Text::TextAnchor::MiddleLeft);
    Place(panel._currentLevel->GetSceneObject(), {0.5f, 1.0f}, {60.0f, -120.0f});
    panel.btn_Stage_Left = AddArrow(*card, "StageLeft", {-290.0f, 60.0f}, true);
    panel.btn_Stage_Right = AddArrow(*card, "StageRight", {290.0f, 60.0f}, false);
    // Both helpers need the finished card as a parent. The stars come first, then the boxes below
    // them.
    BuildStars(*card, panel);
    BuildBoxes(root, *card, panel);
}

// Called with i = 0 for the main gun and i = 1 for the sidearm. The index picks the slot in the
// name and image arrays, while the arrows, the wear text and the heat mark have separate fields
// for each gun and are chosen by the same test.
void BuildGunPicker(engine::SceneObject& root, game::UIMainContentPanel& panel, int i)
{
    const bool main = i == 0;
    // The main card is 240 units above the other. With cards 230 high that leaves a gap of 10, so
    // a taller card needs a larger offset.
    engine::SceneObject* card = AddCard(root, main ? "MainWeapon" : "SubWeapon", {520.0f, 230.0f}, {1.0f, 0.5f},
                                        {-230.0f, main ? 240.0f : 0.0f});
    Localise(AddLabel(*card, "Kind", {200.0f, 36.0f}, main ? "MAIN" : "SIDEARM", 26, Muted,
                      engine::Text::TextAnchor::MiddleLeft),
             main ? "1323" : "1324");
    Place(card->GetTransform()->Find("Kind")->GetSceneObject(), {0.0f, 1.0f}, {24.0f, -14.0f});
    panel.weaponNames[static_cast<std::size_t>(i)] =
        AddLabel(*card, "Name", {300.0f, 44.0f}, "", 34, Color::White(), engine::Text::TextAnchor::MiddleRight);
    Place(panel.weaponNames[static_cast<std::size_t>(i)]->GetSceneObject(), {1.0f, 1.0f}, {-24.0f, -12.0f});
    engine::Image* picture = AddImage(*card, "Picture", {300.0f, 120.0f});
    // Guns differ in shape, so the picture is fitted inside 300 by 120 without being stretched.
    picture->preserveAspect = true;
    Place(picture->GetSceneObject(), {0.5f, 0.5f}, {0.0f, -6.0f});
    panel.weaponImages[static_cast<std::size_t>(i)] = picture;
    // The mark starts fully transparent but active, so giving it a colour with some alpha is
    // enough to show it.
    engine::Image* arrow =
        AddImage(*card, "Hot", {40.0f, 40.0f}, {1.0f, 1.0f, 1.0f, 0.0f}, AtlasSprite("OtherAtlas", "firepower"));
    Place(arrow->GetSceneObject(), {0.0f, 0.0f}, {24.0f, 14.0f});
    engine::Text* wear =
        AddLabel(*card, "Wear", {240.0f, 40.0f}, "", 28, Color::White(), engine::Text::TextAnchor::MiddleLeft);
    Place(wear->GetSceneObject(), {0.0f, 0.0f}, {70.0f, 14.0f});
    (main ? panel._arrows : panel._arrows1) = arrow;
    (main ? panel._HotAttack : panel._HotAttack1) = wear;
    (main ? panel.btn_MainWeapon_Left : panel.btn_SubWeapon_Left) = AddArrow(*card, "Left", {-215.0f, -6.0f}, true);
    (main ? panel.btn_MainWeapon_Right : panel.btn_SubWeapon_Right) = AddArrow(*card, "Right", {215.0f, -6.0f}, false);
}

// The timed box sits under the rank card as a pill: the box, its name and either the countdown or the video badge.
// Kept out of the gap between the cards, where the soldier stands.
void BuildTimedBox(engine::SceneObject& root, game::UIMainContentPanel& panel)
{
    // The whole pill is the button. Its top is at -340 + 50 = -290, which is 20 below the rank
    // card's bottom at 10 - 280 = -270.
    engine::Button* box = AddButton(root, "TimeReward", {320.0f, 100.0f}, AtlasSprite("OtherAtlas", "PanelDark"));
    Place(box->GetSceneObject(), {0.0f, 0.5f}, {230.0f, -340.0f});
    box->GetSceneObject()->AddComponent<game::TimeReward>();
    panel._TimeReward = box->GetSceneObject();
    engine::Image* icon =
        AddImage(*box->GetSceneObject(), "Box", {88.0f, 88.0f}, Color::White(), AtlasSprite("OtherAtlas", "Box2"));
    Place(icon->GetSceneObject(), {0.0f, 0.5f}, {12.0f, 0.0f});
    engine::Text* title = Localise(AddLabel(*box->GetSceneObject(), "Title", {200.0f, 40.0f}, "FREE", 28, Muted,
                                            engine::Text::TextAnchor::MiddleLeft),
                                   "1282");
    Place(title->GetSceneObject(), {0.0f, 1.0f}, {112.0f, -8.0f});
    panel._timeText = AddLabel(*box->GetSceneObject(), "Time", {190.0f, 44.0f}, "10:00", 34, {1.0f, 0.85f, 0.3f, 1.0f},
                               engine::Text::TextAnchor::MiddleLeft);
    Place(panel._timeText->GetSceneObject(), {0.0f, 0.0f}, {112.0f, 8.0f});
    // The badge takes the same corner and offset as the countdown, so showing one of them means
    // hiding the other.
    panel.img_Advertising = AddImage(*box->GetSceneObject(), "Video", {110.0f, 44.0f}, {0.9f, 0.2f, 0.2f, 1.0f});
    Place(panel.img_Advertising->GetSceneObject(), {0.0f, 0.0f}, {112.0f, 8.0f});
    Place(Localise(AddLabel(*panel.img_Advertising->GetSceneObject(), "Text", {110.0f, 44.0f}, "▶ AD", 28), "1317")
              ->GetSceneObject(),
          {0.5f, 0.5f}, {0.0f, 0.0f});
}

void BuildStart(engine::SceneObject& root, game::UIMainContentPanel& panel)
{
    panel.btn_Start = Localise(AddButton(root, "Start", {520.0f, 170.0f}, AtlasSprite("OtherAtlas", "BtnYellow"),
                                         "BATTLE", 72, Color::White()),
                               "1325");
    Place(panel.btn_Start->GetSceneObject(), {1.0f, 0.0f}, {-230.0f, 170.0f});
    // The caption is found by its child name "Text". If there is no such child, the recolouring is
    // skipped and the rest of the button is still built.
    if (engine::Transform* label = panel.btn_Start->GetTransform()->Find("Text"))
        label->GetSceneObject()->GetComponent<engine::Text>()->color = {0.35f, 0.18f, 0.0f, 1.0f};
    engine::Text* mode = AddLabel(*panel.btn_Start->GetSceneObject(), "Mode", {520.0f, 40.0f}, "TEAM MATCH 5v5", 28,
                                  {0.35f, 0.18f, 0.0f, 1.0f});
    // The suffix is passed apart from the key, so the match size stays out of the translated words
    // and the key can serve the team-match title too.
    Localise(mode, "1212", " 5v5");
    Place(mode->GetSceneObject(), {0.5f, 0.0f}, {0.0f, 18.0f});
    engine::Text* hint = Localise(
        AddLabel(root, "StartMask", {520.0f, 60.0f}, "▼ TAP TO FIGHT ▼", 40, {1.0f, 0.9f, 0.3f, 1.0f}), "1326");
    Place(hint->GetSceneObject(), {1.0f, 0.0f}, {-230.0f, 350.0f});
    // The hint is both scaled to zero and inactive. Switching it on shows nothing until its scale
    // is raised as well, which lets it grow into view.
    hint->GetTransform()->SetLocalScale(engine::Vector3::Zero());
    hint->GetSceneObject()->SetActive(false);
    panel._startMask = hint->GetSceneObject();
    panel.btn_Setting = AddButton(root, "Setting", {90.0f, 90.0f}, AtlasSprite("OtherAtlas", "BtnBlue"), "⚙", 48);
    // Beside the timed box under the rank card: next to BATTLE it covered the soldier's stand on 16:9 screens.
    Place(panel.btn_Setting->GetSceneObject(), {0.0f, 0.5f}, {570.0f, -340.0f});
}
}  // namespace

// The home tab: the rank card with stars and boxes, the gun pickers, the timed box and the start button, laid out
// between the frame's bars and columns.
void RegisterMainContentPanel()
{
    // The component has to exist before the helpers run, since each of them writes into it.
    engine::TemplateRegistry::Register("Prefabs/UI/Panel/UIMainContentPanel", [](engine::SceneObject& root) {
        FillParent(root);
        auto* panel = root.AddComponent<game::UIMainContentPanel>();
        BuildRankCard(root, *panel);
        for (int i = 0; i < 2; ++i)
            BuildGunPicker(root, *panel, i);
        BuildTimedBox(root, *panel);
        BuildStart(root, *panel);
        // A size of zero with anchors in opposite corners stretches the mask over the whole root.
        // It is invisible but takes the taps while active, and it is created after the other
        // widgets so that it lies above them.
        engine::Image* mask = AddImage(root, "ClickMask", {0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f});
        RectOf(*mask->GetSceneObject())->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        mask->raycastTarget = true;
        mask->GetSceneObject()->SetActive(false);
        panel->click_Mask = mask->GetSceneObject();
    });
}

}  // namespace content
