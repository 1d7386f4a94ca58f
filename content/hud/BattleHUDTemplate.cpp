/*
 * Builds the battle HUD template and wires its pieces into the BattleHUD component. BuildBattleHUD
 * adds that view first, then the full-screen tints, then a stretched layer that holds all the
 * rest; each helper creates its objects and stores the pointers the view will need. The six plates
 * for the game modes share one spot at the top of the screen, so they cover one another if shown
 * together, and the view gets a pointer to each to switch it. The texts set here are only starting
 * values.
 */
#include "content/battle/BattleGround.h"
#include "content/hud/BattleHUDPieces.h"
#include "content/hud/HudContent.h"
#include "content/hud/HudParts.h"
#include "content/ui/Layout.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hud/BattleHUD.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::Vector2;
namespace Parts = HudParts;

constexpr Vector2 Top{0.5f, 1.0f};
// Hangs each plate 16 units below the top edge, centred.
constexpr Vector2 TopOffset{0.0f, -16.0f};
// The zombie bars' progress strip: inset from the plate's rounded ends and bottom rim.
constexpr Vector2 ProgressSize{420.0f, 16.0f};
// The plates that use it are 520 by 130. A 420 wide strip leaves 50 at each end, and at -40 with a
// height of 16 it ends 17 above the bottom edge.
constexpr Vector2 ProgressAt{0.0f, -40.0f};

engine::Image* FullScreen(SceneObject& parent, const char* name, engine::Color color)
{
    engine::Image* image = AddImage(parent, name, {0.0f, 0.0f}, color);
    // With the anchors on opposite corners the size is measured against the parent, so the zero
    // size given above means exactly as large as the parent, at any resolution.
    RectOf(*image->GetSceneObject())->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    return image;
}

void SingleTop(SceneObject& hud, game::BattleHUD& view)
{
    SceneObject* bar = Parts::Box(hud, "SingleTop", {340.0f, 110.0f}, Top, TopOffset);
    view._singleTop = bar;
    view.single_EnemyCount = Parts::CaptionedValue(*bar, "EnemyCount", {"ENEMIES LEFT", "1226"}, {0.0f, 0.0f}, 320.0f);
}

void ZombieTop(SceneObject& hud, game::BattleHUD& view)
{
    SceneObject* bar = Parts::Box(hud, "ZombieTop", {520.0f, 130.0f}, Top, TopOffset);
    view._zombieTop = bar;
    view.zombie_EnemyCount = Parts::CaptionedValue(*bar, "EnemyCount", {"ENEMIES LEFT", "1226"}, {0.0f, 12.0f}, 480.0f);
    view.Image_EnemyProgress = Parts::FilledBar(*bar, "EnemyProgress", ProgressSize, ProgressAt, Parts::Red);
}

void TeamTop(SceneObject& hud, game::BattleHUD& view)
{
    SceneObject* bar = Parts::Box(hud, "MutilTop", {640.0f, 130.0f}, Top, TopOffset);
    view._mutilTop = bar;
    auto* press = bar->AddComponent<engine::Button>();
    press->targetGraphic = bar->GetComponent<engine::Image>();
    // The plate takes presses only while its image is a raycast target; the button alone does not
    // catch them.
    bar->GetComponent<engine::Image>()->raycastTarget = true;
    // The listener holds a handle instead of a raw pointer, so a click after the view is gone
    // finds null and does nothing.
    const engine::Ref<game::BattleHUD> self(&view);
    press->onClick.AddListener([self] {
        if (game::BattleHUD* hud = self.Get()) hud->MutiltopClick();
    });
    // Blue is anchored to the plate's left edge and red to its right, each 12 units in, which
    // leaves the middle for the timer and the goal.
    SceneObject* blue = Parts::Box(*bar, "Blue", {150.0f, 100.0f}, {0.0f, 0.5f}, {12.0f, 0.0f}, 1.0f);
    blue->GetComponent<engine::Image>()->color = Parts::Blue;
    view.mutil_BlueCount = Parts::Label(*blue, "BlueCount", {150.0f, 80.0f}, {0.0f, 0.0f}, "00", 64);
    SceneObject* red = Parts::Box(*bar, "Red", {150.0f, 100.0f}, {1.0f, 0.5f}, {-12.0f, 0.0f}, 1.0f);
    red->GetComponent<engine::Image>()->color = Parts::Red;
    view.mutil_RedCount = Parts::Label(*red, "RedCount", {150.0f, 80.0f}, {0.0f, 0.0f}, "00", 64);
    view.mutil_Timer = Parts::Label(*bar, "Timer", {300.0f, 64.0f}, {0.0f, 18.0f}, "10:00", 56, Parts::Gold);
    Localise(Parts::Label(*bar, "GoalCaption", {140.0f, 36.0f}, {-36.0f, -36.0f}, "GOAL", 28), "1237");
    view.mutil_TotalCount = Parts::Label(*bar, "TotalCount", {80.0f, 36.0f}, {40.0f, -36.0f}, "12", 32, Parts::Gold);
}

void DeathTop(SceneObject& hud, game::BattleHUD& view)
{
    SceneObject* bar = Parts::Box(hud, "DeathTop", {760.0f, 130.0f}, Top, TopOffset);
    view._deathTop = bar;
    // The four columns fill -365 to 365 of a plate that reaches 380 each way: streak to -195, time
    // -180 to 20, money 30 to 210, gold from 215. Widening one means moving its neighbours.
    view._streakKillCount = Parts::CaptionedValue(*bar, "StreakKillCount", {"STREAK", "1230"}, {-280.0f, 0.0f}, 170.0f);
    view._death_Timer = Parts::CaptionedValue(*bar, "Timer", {"TIME", "1231"}, {-80.0f, 0.0f}, 200.0f, 52, Parts::Gold);
    view._deathModeMoneyText = Parts::CaptionedValue(*bar, "Money", {"MONEY", "1232"}, {120.0f, 0.0f}, 180.0f, 44);
    view._deathModeGoldText =
        Parts::CaptionedValue(*bar, "Gold", {"GOLD", "1233"}, {290.0f, 0.0f}, 150.0f, 44, Parts::Gold);
}

void SurvivalTop(SceneObject& hud, game::BattleHUD& view)
{
    SceneObject* bar = Parts::Box(hud, "ZombieTopUnless", {520.0f, 130.0f}, Top, TopOffset);
    view._zombieTopUnless = bar;
    view.zombie_LevelCount = Parts::CaptionedValue(*bar, "LevelCount", {"ZOMBIE LEVEL", "1234"}, {0.0f, 12.0f}, 480.0f);
    // Same strip as in ZombieTop but in gold, and kept in a field of its own, so the two bars are
    // driven separately.
    view.Image_EnemyUnlessProgress = Parts::FilledBar(*bar, "UnlessProgress", ProgressSize, ProgressAt, Parts::Gold);
}

void DefenceTop(SceneObject& hud, game::BattleHUD& view)
{
    SceneObject* bar = Parts::Box(hud, "ZombieTopDefense", {760.0f, 130.0f}, Top, TopOffset);
    view._zombieTopDefense = bar;
    view._defenseKillCount = Parts::CaptionedValue(*bar, "KillCount", {"KILLS", "1235"}, {-270.0f, 0.0f}, 180.0f);
    view._defenseMoney =
        Parts::CaptionedValue(*bar, "Money", {"MONEY", "1232"}, {-80.0f, 0.0f}, 190.0f, 44, Parts::Gold);
    view._defenseCard = Parts::CaptionedValue(*bar, "Card", {"CARDS", "1236"}, {100.0f, 0.0f}, 160.0f, 44);
    // A plain label with no caption, empty at first, so the view has to supply the whole text.
    view._defenseEnemyLevel = Parts::Label(*bar, "EnemyLevel", {200.0f, 60.0f}, {270.0f, 0.0f}, "", 36);
}

// Bottom left, just right of the move stick: clear of the fire buttons down to a 4:3 screen.
void HpBar(SceneObject& hud, game::BattleHUD& view)
{
    SceneObject* box = Parts::Box(hud, "HpBar", {460.0f, 70.0f}, {0.0f, 0.0f}, {420.0f, 24.0f});
    engine::Image* heart = AddImage(*box, "Heart", {46.0f, 46.0f}, Parts::Red, AtlasSprite("OtherAtlas", "HudHeart"));
    RectOf(*heart->GetSceneObject())->SetAnchoredPosition({-192.0f, 0.0f});
    // The pale bar lies behind and the green one is its child at the same size, so green covers
    // it. Wherever the green fill is shorter, the pale part shows.
    view.image_Follow = Parts::FilledBar(*box, "Follow", {280.0f, 30.0f}, {-15.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 0.7f});
    engine::Image* blood = AddImage(*view.image_Follow->GetSceneObject(), "Blood", {280.0f, 30.0f}, Parts::Green);
    // Filled horizontally, so health is shown through the fill amount and the rectangle keeps its
    // 280 width.
    blood->type = engine::Image::Type::Filled;
    blood->fillMethod = engine::Image::FillMethod::Horizontal;
    view.image_Blood = blood;
    view._hPText = Parts::Label(*box, "HPText", {110.0f, 56.0f}, {175.0f, 0.0f}, "100", 40);
}

void MissionTitle(SceneObject& hud, game::BattleHUD& view)
{
    engine::Text* title = Parts::Label(hud, "MissionTitle", {1000.0f, 120.0f}, {0.0f, 220.0f}, "", 96, Parts::Gold);
    // Hidden twice, by zero alpha and by being inactive; to show the title, both have to be
    // undone.
    title->color.a = 0.0f;
    title->GetSceneObject()->SetActive(false);
    view._missionTitle = title;
}

void BuildBattleHUD(SceneObject& root)
{
    FillParent(root);
    auto* view = root.AddComponent<game::BattleHUD>();
    // Both tints come before the HUD layer, so they draw beneath the instruments. Their alpha
    // starts at 0, which keeps them unseen until it is raised.
    view->image_DamageEffect = FullScreen(root, "DamageEffect", {1.0f, 0.0f, 0.0f, 0.0f});
    // Red from the edges in: even at its strongest the hit leaves the middle of the fight in sight.
    view->image_DamageEffect->sprite = AtlasSprite("OtherAtlas", "HudBloodEdge");
    view->image_FreezeEffect = FullScreen(root, "FreezeEffect", {0.55f, 0.8f, 1.0f, 0.0f});
    SceneObject* hud = AddStretchedChild(root, "BattleHUD");
    SingleTop(*hud, *view);
    ZombieTop(*hud, *view);
    TeamTop(*hud, *view);
    DeathTop(*hud, *view);
    SurvivalTop(*hud, *view);
    DefenceTop(*hud, *view);
    HpBar(*hud, *view);
    MissionTitle(*hud, *view);
    BattleHUDPieces::KillFeed(*hud, *view);
    BattleHUDPieces::MiniMap(*hud);
    BattleHUDPieces::ChickenProps(*hud);
    BattleHUDPieces::ChickenBag(*hud);
}

}  // namespace

void RegisterBattleHUDTemplate() { engine::TemplateRegistry::Register(BattleHUDPath, BuildBattleHUD); }

}  // namespace content
