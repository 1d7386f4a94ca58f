#include "content/hud/BattleHUDPieces.h"
#include "content/hud/HudParts.h"
#include "content/ui/Layout.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hud/BattleHUD.h"
#include "game/hud/feed/KillItem.h"

namespace content::BattleHUDPieces {

namespace {

using engine::SceneObject;
using engine::Vector2;

constexpr Vector2 RowSize{540.0f, 54.0f};
constexpr float Icon = 46.0f;
constexpr float FeedScale = 0.75f;
// A light row: the kill names' dark team and enemy colours read on it over sky and ground alike.
constexpr engine::Color RowColor{0.93f, 0.94f, 0.96f, 0.85f};
constexpr engine::Color RowInk{0.15f, 0.16f, 0.18f, 1.0f};

SceneObject* LayoutOf(SceneObject& row, const char* name)
{
    SceneObject* layout = AddStretchedChild(row, name);
    // Parented under the row's corner pivot, a new child keeps its place in the world: centre it again.
    RectOf(*layout)->SetAnchoredPosition({0.0f, 0.0f});
    layout->SetActive(false);
    return layout;
}

engine::Text* Name(SceneObject& layout, const char* name, float x, engine::Text::TextAnchor alignment)
{
    engine::Text* text = AddLabel(layout, name, {210.0f, 50.0f}, "", 30, engine::Color::White(), alignment);
    RectOf(*text->GetSceneObject())->SetAnchoredPosition({x, 0.0f});
    return text;
}

// The sprite is a stand-in until the row is filled; it must be one its atlas holds.
engine::Image* Picture(SceneObject& layout, const char* name, const char* atlas, const char* sprite, float x)
{
    engine::Image* image = AddImage(layout, name, {Icon, Icon}, engine::Color::White(), AtlasSprite(atlas, sprite));
    RectOf(*image->GetSceneObject())->SetAnchoredPosition({x, 0.0f});
    image->preserveAspect = true;
    return image;
}

void KillLayout(SceneObject& row, game::KillItem& item)
{
    SceneObject* layout = LayoutOf(row, "Kill");
    using Anchor = engine::Text::TextAnchor;
    item._killerName = Name(*layout, "KillerName", -145.0f, Anchor::MiddleRight);
    AddImage(*layout, "Skull", {40.0f, 40.0f}, RowInk, AtlasSprite("OtherAtlas", "HudSkull"));
    item._DeadName = Name(*layout, "DeadName", 145.0f, Anchor::MiddleLeft);
}

// The player's side reads from the left, the enemy's from the right.
void TauntLayout(SceneObject& row, game::KillItem& item, bool enemy)
{
    SceneObject* layout = LayoutOf(row, enemy ? "Enemy" : "Player");
    const float side = enemy ? -1.0f : 1.0f;
    using Anchor = engine::Text::TextAnchor;
    engine::Image* head = Picture(*layout, "Head", "AvatarAtlas", "1", side * -240.0f);
    engine::Text* name = Name(*layout, "Name", side * -95.0f, enemy ? Anchor::MiddleRight : Anchor::MiddleLeft);
    name->color = enemy ? HudParts::Red : HudParts::Blue;
    engine::Image* phiz = Picture(*layout, "Phiz", "PhizAtlas", "sneer1", side * 150.0f);
    RectOf(*phiz->GetSceneObject())->SetSizeDelta({Icon * 1.1f, Icon * 1.1f});
    (enemy ? item._enemyHead : item._playerHead) = head;
    (enemy ? item._enemyName : item._playerName) = name;
    (enemy ? item._enemyPhiz : item._playerPhiz) = phiz;
}

}  // namespace

void KillFeed(SceneObject& hud, game::BattleHUD& view)
{
    // Top right, under the fire-mode switch and clear of the top bars; shrunk so that four rows end above the
    // skill buttons even on a 4:3 screen.
    SceneObject* feed = AddRectChild(hud, "KillSettleParent", {RowSize.x, 400.0f});
    Place(feed, {1.0f, 1.0f}, {-24.0f, -160.0f});
    feed->GetTransform()->SetLocalScale(engine::Vector3::One() * FeedScale);
    view._killSettleParent = feed->GetTransform();
    engine::Image* background = AddImage(*feed, "KillItem", RowSize, RowColor);
    SceneObject* row = background->GetSceneObject();
    RectOf(*row)->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    RectOf(*row)->SetPivot({1.0f, 1.0f});
    auto* item = row->AddComponent<game::KillItem>();
    item->_thisGroup = row->AddComponent<engine::CanvasGroup>();
    item->_thisGroup->blocksRaycasts = false;
    KillLayout(*row, *item);
    TauntLayout(*row, *item, false);
    TauntLayout(*row, *item, true);
}

}  // namespace content::BattleHUDPieces
