/*
 * Builds the leaderboard screen and registers it under its prefab path. The left side holds a
 * recycling list and, under it, a fixed row for the player; both take their parts from FillRow, so
 * their columns line up. The right side holds a page with a five-cornered radar and five named
 * percentages, kept by a RankMatchInfor on the page object. The builders leave the figures empty
 * or at a starting value and store references in the components that own them.
 */
#include "content/panels/LobbyParts.h"
#include "content/panels/LobbyPanels.h"
#include "content/ui/Layout.h"
#include "content/ui/ScrollList.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RecyclingListItem.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/framework/ui/widgets/SetTexture.h"
#include "game/menus/progression/RankItem.h"
#include "game/menus/progression/RankMatchInfor.h"
#include "game/menus/progression/UIRankPanel.h"

#include <array>
#include <string>

namespace content {

namespace {
using engine::Color;
const Color Gold{1.0f, 0.85f, 0.3f, 1.0f};
constexpr engine::Vector2 RowSize{1120.0f, 110.0f};
constexpr float MyRowBottom = 60.0f;
constexpr float ListTop = 160.0f;                              // under the title
// 60 + 110 + 20 = 190 above the bottom edge. The player's row ends at 170, so a gap of 20 remains,
// and changing the row height moves the list with it.
constexpr float ListBottom = MyRowBottom + RowSize.y + 20.0f;  // over the player's row

// The parts of a row, left to right: place, flag, avatar, name, then the rank icon and the power at the right end.
void FillRow(engine::SceneObject& row, game::RankItem& item)
{
    // Makes an empty label fixed to the row's left edge and returns it as a Ref, ready for a
    // RankItem field. The power label is made by hand further down because it hangs on the right
    // edge.
    const auto text = [&](const char* name, engine::Vector2 size, engine::Vector2 at, int font, Color color,
                          engine::Text::TextAnchor anchor) {
        engine::Text* label = AddLabel(row, name, size, "", font, color, anchor);
        Place(label->GetSceneObject(), {0.0f, 0.5f}, at);
        return engine::Ref<engine::Text>(label);
    };
    // The left group runs without overlap: place 10 to 180, flag 195 to 267, avatar 285 to 371,
    // name 390 to 810.
    item.text_Rank = text("Rank", {170.0f, 80.0f}, {10.0f, 0.0f}, 44, Gold, engine::Text::TextAnchor::MiddleCenter);
    item.image_Country = AddImage(row, "Country", {72.0f, 48.0f});
    Place(item.image_Country->GetSceneObject(), {0.0f, 0.5f}, {195.0f, 0.0f});
    item.image_Avatar = AddImage(row, "Avatar", {86.0f, 86.0f});
    Place(item.image_Avatar->GetSceneObject(), {0.0f, 0.5f}, {285.0f, 0.0f});
    item.text_Name =
        text("Name", {420.0f, 80.0f}, {390.0f, 0.0f}, 38, Color::White(), engine::Text::TextAnchor::MiddleLeft);
    // Offsets from here on count back from the right edge: the power takes 20 to 220 and the icon
    // 230 to 316.
    item.image_Rank = AddImage(row, "RankIcon", {86.0f, 86.0f});
    Place(item.image_Rank->GetSceneObject(), {1.0f, 0.5f}, {-230.0f, 0.0f});
    item.text_Power = AddLabel(row, "Power", {200.0f, 80.0f}, "", 40, Gold, engine::Text::TextAnchor::MiddleRight);
    Place(item.text_Power->GetSceneObject(), {1.0f, 0.5f}, {-20.0f, 0.0f});
}

// Builds one list row; AddList passes it to the list as the row builder. The RankItem of such a
// row has no image_Up, image_Down or text_AddRank, since AddMyRow is what fills those, so code
// that handles both kinds of row must allow for the unset fields.
void BuildRankRow(engine::SceneObject& root)
{
    root.AddComponent<engine::RectTransform>()->SetSizeDelta(RowSize);
    root.AddComponent<engine::RecyclingListItem>();
    root.AddComponent<engine::Image>()->color = Color{0.12f, 0.14f, 0.18f, 1.0f};
    FillRow(root, *root.AddComponent<game::RankItem>());
}

// Creates the list with a height of 0 and then replaces its placement with one that follows the
// height of the root.
void AddList(engine::SceneObject& root, game::UIRankPanel& panel)
{
    engine::RecyclingListView* list =
        AddVerticalList(root, "RankList", {RowSize.x, 0.0f}, {"item_Rank", "", BuildRankRow, 8.0f});
    // From under the title down to the player's row, however tall the screen is.
    engine::RectTransform* rect = RectOf(*list->GetSceneObject());
    // The anchors span the full height at the left edge, so the size delta's negative height is
    // taken off the parent's. With a parent 1080 high the list is 1080 - 350 = 730 high, from 160
    // under the top to 190 above the bottom.
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    // The pivot at the top left makes the anchored position below the offset of that corner.
    rect->SetPivot({0.0f, 1.0f});
    rect->SetSizeDelta({RowSize.x, -(ListTop + ListBottom)});
    rect->SetAnchoredPosition({40.0f, -ListTop});
    panel.rankListView = list;
    // Slow off the mark, then full speed.
    panel.curve = engine::AnimationCurve::EaseInOut(0.0f, 0.15f, 0.6f, 1.0f);
}

// The player's own row under the list, with the arrow and the places won or lost.
void AddMyRow(engine::SceneObject& root, game::UIRankPanel& panel)
{
    // The row has the same width and the same left offset of 40 as the list, which keeps its
    // columns under those of the list rows.
    engine::SceneObject* row = AddImage(root, "MyRank", RowSize, Color{0.45f, 0.33f, 0.08f, 1.0f})->GetSceneObject();
    Place(row, {0.0f, 0.0f}, {40.0f, MyRowBottom});
    auto* item = row->AddComponent<game::RankItem>();
    FillRow(*row, *item);
    // Both arrows use one sprite, turned a quarter either way, and share one spot. They start
    // inactive, so neither covers the other before a change of place is to be shown.
    const auto arrow = [&](const char* name, float turn, Color color) {
        engine::Image* image = AddImage(*row, name, {48.0f, 48.0f}, color, AtlasSprite("OtherAtlas", "Arrow"));
        Place(image->GetSceneObject(), {1.0f, 0.5f}, {-440.0f, 0.0f});
        image->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, turn});
        image->GetSceneObject()->SetActive(false);
        return engine::Ref<engine::Image>(image);
    };
    item->image_Up = arrow("Up", 90.0f, Color{0.4f, 1.0f, 0.4f, 1.0f});
    item->image_Down = arrow("Down", -90.0f, Color{1.0f, 0.4f, 0.4f, 1.0f});
    item->text_AddRank =
        AddLabel(*row, "AddRank", {140.0f, 60.0f}, "", 34, Color::White(), engine::Text::TextAnchor::MiddleLeft);
    Place(item->text_AddRank->GetSceneObject(), {1.0f, 0.5f}, {-300.0f, 0.0f});
    item->text_AddRank->GetSceneObject()->SetActive(false);
    panel.MyRank = item;
}

game::SetTexture* AddPolygon(engine::SceneObject& parent, const char* name, bool fill, Color color)
{
    engine::SceneObject* object = AddRectChild(parent, name, {420.0f, 420.0f});
    Place(object, {0.5f, 0.5f}, {0.0f, 0.0f});
    auto* polygon = object->AddComponent<game::SetTexture>();
    polygon->fill = fill;
    polygon->thickness = 6.0f;
    polygon->color = color;
    // One value per corner, so the vector's length has to equal the number of sides. The 0.1 gives
    // a small pentagon to start with, which later calls of DrawPolygon replace.
    polygon->DrawPolygon(5, std::vector<float>(5, 0.1f), -90.0f);  // the first corner at the top
    return polygon;
}

// The statistics page: the radar of the five shares over its full-size outline, and the five shares by name.
void AddStatistics(engine::SceneObject& root)
{
    // On a canvas 1920 wide the page starts at 1920 - 40 - 660 = 1220, clear of the list, which
    // ends at 40 + 1120 = 1160.
    engine::SceneObject* page =
        AddImage(root, "RankMatchInfor", {660.0f, 890.0f}, Color{0.0f, 0.0f, 0.0f, 0.45f})->GetSceneObject();
    Place(page, {1.0f, 0.0f}, {-40.0f, 60.0f});
    auto* stats = page->AddComponent<game::RankMatchInfor>();
    engine::SceneObject* radar = AddRectChild(*page, "Radar", {420.0f, 420.0f});
    Place(radar, {0.5f, 1.0f}, {0.0f, -60.0f});
    // The outline is redrawn at once with 1.0 in each corner and is not stored in stats, so it
    // remains as the measure for the other two layers.
    AddPolygon(*radar, "Outline", false, Color{1.0f, 1.0f, 1.0f, 0.35f})
        ->DrawPolygon(5, std::vector<float>(5, 1.0f), -90.0f);
    // Fill and edge have the same centre and size, so they match only while both are drawn with
    // the same five values.
    stats->_setTextureOne = AddPolygon(*radar, "Fill", true, Color{1.0f, 0.78f, 0.15f, 0.55f});
    stats->_setTextureTwo = AddPolygon(*radar, "Edge", false, Gold);
    // A row of the table below. The pointer to member tells the loop which RankMatchInfor field
    // receives the value label, so one loop can fill five fields with different names.
    struct Figure
    {
        const char* name;
        const char* key;
        engine::Ref<engine::Text> game::RankMatchInfor::*text;
    };
    const std::array<Figure, 5> figures{{{"KILLS", "1235", &game::RankMatchInfor::_killCount},
                                         {"DEATHS", "1336", &game::RankMatchInfor::_deathCount},
                                         {"HEAD SHOTS", "1337", &game::RankMatchInfor::_headCount},
                                         {"ACCURACY", "1338", &game::RankMatchInfor::_accurCount},
                                         {"SURVIVAL", "1271", &game::RankMatchInfor::_surviveCount}}};
    for (std::size_t i = 0; i < figures.size(); ++i) {
        // The lines go down from 330 in steps of 58 to 98 for the fifth; at 50 high they leave 8
        // between them.
        const float y = 330.0f - 58.0f * static_cast<float>(i);
        Place(Localise(AddLabel(*page, std::string("Name") + std::to_string(i), {360.0f, 50.0f}, figures[i].name, 34,
                                Color::White(), engine::Text::TextAnchor::MiddleLeft),
                       figures[i].key)
                  ->GetSceneObject(),
              {0.0f, 0.0f}, {60.0f, y});
        engine::Text* value = AddLabel(*page, std::string("Value") + std::to_string(i), {180.0f, 50.0f}, "0%", 34, Gold,
                                       engine::Text::TextAnchor::MiddleRight);
        Place(value->GetSceneObject(), {1.0f, 0.0f}, {-60.0f, y});
        stats->*figures[i].text = value;
    }
}
}  // namespace

// The leaderboard: the generated list with the player's row under it, and the statistics page at the right.
void RegisterRankPanel()
{
    engine::TemplateRegistry::Register("Prefabs/UI/Panel/UIRankPanel", [](engine::SceneObject& root) {
        FillParent(root);
        auto* panel = root.AddComponent<game::UIRankPanel>();
        AddBackdrop(root, Color{0.05f, 0.07f, 0.1f, 0.96f});
        AddLobbyTitle(root, "LEADERBOARD");
        // Finds the heading by its child name, so it must come after AddLobbyTitle.
        Localise(root, "Title", "1206");
        AddList(root, *panel);
        AddMyRow(root, *panel);
        AddStatistics(root);
        panel->btn_Back = Localise(
            AddButton(root, "Back", {240.0f, 86.0f}, AtlasSprite("OtherAtlas", "BtnBlue"), "BACK", 40), "1242");
        Place(panel->btn_Back->GetSceneObject(), {0.0f, 1.0f}, {40.0f, -20.0f});
    });
}

}  // namespace content
