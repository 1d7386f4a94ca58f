#include "content/ContentRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "game/framework/resources/LoadingItem.h"
#include "game/framework/ui/UIPanelType.h"
#include "tests/content/e2e/UiBox.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using ui_test::Box;

// Panel templates laid out on a canvas of the reference width and a given height (a 4:3 screen keeps the width and
// grows taller).
class PanelLayout : public testing_support::EngineFixture
{
protected:
    PanelLayout() { content::RegisterContent(); }
    ~PanelLayout() override { engine::SceneRegistry::Clear(); }

    engine::SceneObject* Open(const std::string& path, float height = 1080.0f, float width = 1920.0f)
    {
        if (!screen) {
            screen = engine::SceneObject::Create("Screen");
            screen->AddComponent<engine::RectTransform>();
        }
        screen->GetComponent<engine::RectTransform>()->SetSizeDelta({width, height});
        return engine::Instantiate(path, screen->GetTransform());
    }
    // Lays out every panel template in turn on a screen of the given size and hands it to `check`.
    void ForEachPanel(float height, float width, const std::function<void(engine::SceneObject&)>& check)
    {
        for (int kind = 0; kind < game::UIPanelTypeCount; ++kind) {
            const std::string path =
                "Prefabs/UI/Panel/" + std::string(game::ToString(static_cast<game::UIPanelType>(kind)));
            if (!engine::TemplateRegistry::Find(path)) continue;
            engine::SceneObject* panel = Open(path, height, width);
            ASSERT_NE(panel, nullptr) << path;
            check(*panel);
            engine::Destroy(panel);
            RunFrames(1);
        }
    }
    static Box Child(engine::SceneObject& panel, const char* name)
    {
        return Box::Of(*panel.GetTransform()->Find(name)->GetSceneObject());
    }

    engine::SceneObject* screen = nullptr;
};

}  // namespace

// The match view's cards: each shows its avatar, flag, name and bar side by side inside the card, and no card lies
// over another.
TEST_F(PanelLayout, EachPlayerCardShowsItsPartsApartInsideTheCard)
{
    engine::SceneObject* panel = Open("Prefabs/UI/Panel/UILoadingPanel");
    ASSERT_NE(panel, nullptr);
    const auto cards = panel->GetComponentsInChildren<game::LoadingItem>(true);
    ASSERT_EQ(cards.size(), 10u);
    std::vector<Box> cardBoxes;
    for (const game::LoadingItem* card : cards) {
        SCOPED_TRACE(card->GetSceneObject()->GetPath());
        const Box cardBox = Box::Of(card);
        const std::vector<Box> parts{Box::Of(card->_avatarImg.Get()), Box::Of(card->_Count.Get()),
                                     Box::Of(card->_nameTxt.Get()), Box::Of(card->_loadingImg.Get())};
        for (std::size_t a = 0; a < parts.size(); ++a) {
            EXPECT_TRUE(parts[a].Inside(cardBox)) << "part " << a;
            for (std::size_t b = a + 1; b < parts.size(); ++b)
                EXPECT_FALSE(parts[a].Overlaps(parts[b])) << "parts " << a << " and " << b;
        }
        for (const Box& other : cardBoxes)
            EXPECT_FALSE(cardBox.Overlaps(other));
        cardBoxes.push_back(cardBox);
    }
}

// The leaderboard's list runs from under the title down to the player's own row on a wide and on a 4:3 screen.
TEST_F(PanelLayout, TheLeaderboardListFillsTheHeightBetweenTitleAndThePlayersRow)
{
    for (const float height : {1080.0f, 1440.0f}) {
        SCOPED_TRACE(height);
        engine::SceneObject* panel = Open("Prefabs/UI/Panel/UIRankPanel", height);
        ASSERT_NE(panel, nullptr);
        const Box title = Child(*panel, "Title");
        const Box list = Child(*panel, "RankList");
        const Box mine = Child(*panel, "MyRank");
        EXPECT_LE(list.max.y, title.min.y);
        EXPECT_GE(list.min.y, mine.max.y);
        EXPECT_LE(list.min.y - mine.max.y, 40.0f) << "a gap between the list and the player's row";
        EXPECT_GE(list.max.y - list.min.y, 5 * 110.0f);
        engine::Destroy(panel);
        RunFrames(1);
    }
}

// White does not read on the bright yellow button face: every text drawn on a yellow button of a panel is dark.
TEST_F(PanelLayout, TextsOnYellowButtonsAreDark)
{
    int checked = 0;
    ForEachPanel(1080.0f, 1920.0f, [&](engine::SceneObject& panel) {
        for (const engine::Text* text : panel.GetComponentsInChildren<engine::Text>(true)) {
            const engine::Button* button = text->GetSceneObject()->GetComponentInParent<engine::Button>();
            const auto* face = button ? button->GetSceneObject()->GetComponent<engine::Image>() : nullptr;
            if (!face || !face->sprite || face->sprite->GetName() != "BtnYellow") continue;
            const engine::Color c = text->color;
            EXPECT_LT(0.3f * c.r + 0.59f * c.g + 0.11f * c.b, 0.35f) << text->GetSceneObject()->GetPath();
            ++checked;
        }
    });
    EXPECT_GT(checked, 10);
}

// A shade or backdrop that covers the screen at the reference width stretches with it: on a phone wider than that,
// no undimmed strip is left at the sides.
TEST_F(PanelLayout, ScreenCoveringImagesStretchToWideScreens)
{
    constexpr float Wide = 2520.0f;
    int checked = 0;
    ForEachPanel(1080.0f, Wide, [&](engine::SceneObject& panel) {
        for (const engine::Image* image : panel.GetComponentsInChildren<engine::Image>(true)) {
            const Box box = Box::Of(image);
            const engine::Vector2 size = box.max - box.min;
            if (size.x < 1919.0f || size.y < 1079.0f) continue;
            EXPECT_GE(size.x, Wide - 1.0f) << image->GetSceneObject()->GetPath();
            ++checked;
        }
    });
    EXPECT_GT(checked, 10);
}

// A dialog's BACK at the screen's top left stays clear of the dialog's own body on 16:9 and 4:3 screens (the canvas
// keeps the reference width), so it never sits on the dialog's frame or title.
TEST_F(PanelLayout, TheBackButtonStaysClearOfTheDialogBody)
{
    int checked = 0;
    for (const float height : {1080.0f, 1440.0f})
        ForEachPanel(height, 1920.0f, [&](engine::SceneObject& panel) {
            engine::Transform* back = panel.GetTransform()->Find("Back");
            engine::Transform* body = panel.GetTransform()->Find("Panel");
            if (!back || !body) return;
            EXPECT_FALSE(Box::Of(*back->GetSceneObject()).Overlaps(Box::Of(*body->GetSceneObject())))
                << panel.GetName() << " at 1920x" << height;
            ++checked;
        });
    EXPECT_GT(checked, 4);
}

// A tab drawn inside a frame keeps its buttons inside that frame: none sticks out over its edge.
TEST_F(PanelLayout, ButtonsOfAFramedTabStayInsideTheFrame)
{
    int checked = 0;
    ForEachPanel(1080.0f, 1920.0f, [&](engine::SceneObject& panel) {
        engine::Transform* frame = panel.GetTransform()->Find("Frame");
        if (!frame) return;
        const Box inside = Box::Of(*frame->GetSceneObject());
        for (const engine::Button* button : panel.GetComponentsInChildren<engine::Button>()) {
            EXPECT_TRUE(Box::Of(button).Inside(inside)) << button->GetSceneObject()->GetPath();
            ++checked;
        }
    });
    EXPECT_GE(checked, 2);
}

// Each boss's name reads on its own: its picture, the picture's selection ring and the star under it stay clear.
TEST_F(PanelLayout, EachBossNameStaysClearOfItsPictureRingAndStar)
{
    engine::SceneObject* panel = Open("Prefabs/UI/Panel/UIChallengePanel");
    ASSERT_NE(panel, nullptr);
    engine::Transform* map = panel->GetTransform()->Find("BossParent");
    ASSERT_NE(map, nullptr);
    ASSERT_GT(map->GetChildCount(), 0);
    for (int i = 0; i < map->GetChildCount(); ++i) {
        engine::SceneObject& node = *map->GetChild(i)->GetSceneObject();
        const Box name = Child(node, "Name");
        for (const char* other : {"Challenge", "Select", "Point"})
            EXPECT_FALSE(name.Overlaps(Child(node, other))) << node.GetName() << " and " << other;
    }
}
