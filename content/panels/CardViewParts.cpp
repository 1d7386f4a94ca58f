/*
 * Builds the shared pieces of the reward panels: a complete dialog card and a single card view.
 * AddRewardDialog creates the objects in drawing order, backdrop first, and collects pointers to
 * them in a struct, from which a panel copies its fields. The texts that depend on the reward
 * start empty, and no button gets a click handler here.
 */
#include "content/panels/CardViewParts.h"

#include "content/arsenal/ArsenalParts.h"
#include "content/panels/DialogParts.h"
#include "content/ui/Layout.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/framework/ui/mTextAdd.h"
#include "game/menus/arsenal/NewPropItem.h"
#include "game/menus/progression/CardItem.h"

namespace content {

namespace {
using engine::Color;
using engine::SceneObject;

const Color Gold{1.0f, 0.85f, 0.3f, 1.0f};

// Returns the mTextAdd component instead of the label, since that is the type the dialog's title
// and tip are kept as.
game::mTextAdd* AddKeyedLabel(SceneObject& parent, const char* name, engine::Vector2 size, int fontSize)
{
    engine::Text* text = AddLabel(parent, name, size, "", fontSize, Gold);
    return text->GetSceneObject()->AddComponent<game::mTextAdd>();
}

// The compact row a dialog copies for its stats: short name, bar and value.
void AddNewPropRow(SceneObject& parent)
{
    // The three parts share the 640 units without touching: name 0 to 120, bar 130 to 510, value
    // 520 to 640. Widening one means moving the others.
    SceneObject* row = AddRectChild(parent, "NewPropItem", {640.0f, 48.0f});
    auto* item = row->AddComponent<game::NewPropItem>();
    item->text_Name =
        AddLabel(*row, "Name", {120.0f, 50.0f}, "", 30, Color::White(), engine::Text::TextAnchor::MiddleLeft);
    Place(item->text_Name->GetSceneObject(), {0.0f, 0.5f}, {0.0f, 0.0f});
    item->PercentSlider = AddBar(*row, "Slider", {380.0f, 20.0f}, Color{0.36f, 0.8f, 0.36f, 1.0f});
    Place(item->PercentSlider->GetSceneObject(), {0.0f, 0.5f}, {130.0f, 0.0f});
    item->text_PropValue =
        AddLabel(*row, "PropValue", {120.0f, 50.0f}, "", 30, Color::White(), engine::Text::TextAnchor::MiddleRight);
    Place(item->text_PropValue->GetSceneObject(), {1.0f, 0.5f}, {0.0f, 0.0f});
}
}  // namespace

RewardDialogParts AddRewardDialog(SceneObject& root)
{
    // All pointers start null, and each of the eight is set before the return.
    RewardDialogParts parts{};
    AddBackdrop(root, Color{0.0f, 0.0f, 0.0f, 0.7f});
    SceneObject* card = AddImage(root, "Card", {900.0f, 820.0f}, Color::White(), DialogFace())->GetSceneObject();
    parts.card = card;
    parts.title = AddKeyedLabel(*card, "Title", {800.0f, 80.0f}, 56);
    Place(parts.title->GetSceneObject(), {0.5f, 1.0f}, {0.0f, -30.0f});
    parts.name = AddLabel(*card, "WeaponName", {800.0f, 70.0f}, "", 52);
    // Measured down from the card's top, the title takes 30 to 110, the name 130 to 200 and the
    // tip 205 to 255.
    Place(parts.name->GetSceneObject(), {0.5f, 1.0f}, {0.0f, -130.0f});

    SceneObject* rows = AddRectChild(*card, "PropItemParent", {640.0f, 280.0f});
    auto* layout = rows->AddComponent<engine::GridLayoutGroup>();
    // Same size as the row made by AddNewPropRow. Five rows take 5 * 48 + 4 * 6 = 264 of the
    // parent's 280 units; a sixth would run past it.
    layout->cellSize = {640.0f, 48.0f};
    layout->spacing = {0.0f, 6.0f};
    layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 1;
    AddNewPropRow(*rows);
    parts.rows = rows;
    parts.tips = AddKeyedLabel(*card, "Tips", {800.0f, 50.0f}, 32);
    Place(parts.tips->GetSceneObject(), {0.5f, 1.0f}, {0.0f, -205.0f});

    parts.receive = Localise(
        AddButton(*card, "Receive", {320.0f, 90.0f}, AtlasSprite("OtherAtlas", "BtnYellow"), "OK", 44), "1301");
    Place(parts.receive->GetSceneObject(), {0.5f, 0.0f}, {0.0f, 20.0f});
    parts.close = AddButton(*card, "Close", {90.0f, 90.0f}, AtlasSprite("OtherAtlas", "BtnBlue"), "X", 44);
    Place(parts.close->GetSceneObject(), {1.0f, 1.0f}, {-20.0f, -20.0f});
    // Hangs on the root, not on the card, so it keeps to the top left of the whole panel.
    parts.back =
        Localise(AddButton(root, "Back", {220.0f, 90.0f}, AtlasSprite("OtherAtlas", "BtnBlue"), "BACK", 40), "1242");
    Place(parts.back->GetSceneObject(), {0.0f, 1.0f}, {30.0f, -20.0f});
    return parts;
}

// Leaves the picture without a sprite and the amount empty; the caller fills them through the
// CardItem it gets back.
game::CardItem* AddCardView(engine::SceneObject& parent, const std::string& name)
{
    engine::SceneObject* face =
        AddImage(parent, name, {220.0f, 300.0f}, engine::Color::White(), AtlasSprite("OtherAtlas", "CardFace"))
            ->GetSceneObject();
    auto* card = face->AddComponent<game::CardItem>();
    card->image_Item = AddImage(*face, "Item", {160.0f, 160.0f});
    // Pictures of other shapes keep their proportions inside the 160 square.
    card->image_Item->preserveAspect = true;
    Place(card->image_Item->GetSceneObject(), {0.5f, 0.5f}, {0.0f, 30.0f});
    card->text_Num = AddLabel(*face, "Num", {200.0f, 60.0f}, "", 44, {1.0f, 0.85f, 0.3f, 1.0f});
    Place(card->text_Num->GetSceneObject(), {0.5f, 0.0f}, {0.0f, 24.0f});
    return card;
}

}  // namespace content
