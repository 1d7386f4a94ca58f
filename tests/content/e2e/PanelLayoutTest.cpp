#include "content/ContentRegistry.h"
#include "content/panels/MainPanelLayout.h"
#include "content/ui/Layout.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "game/framework/resources/LoadingItem.h"
#include "game/framework/ui/UIPanelType.h"
#include "tests/content/e2e/UiBox.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <utility>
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
    // Every UI template laid out on the reference screen, and the menu frame; their interactable controls.
    std::vector<const engine::Selectable*> EveryControl()
    {
        std::vector<engine::SceneObject*> copies;
        for (const std::string& path : engine::TemplateRegistry::Paths())
            if (path.rfind("Prefabs/UI/", 0) == 0) copies.push_back(Open(path));
        copies.push_back(content::AddStretchedChild(*screen, "StackPanel"));
        content::BuildMainPanel(*screen);
        std::vector<const engine::Selectable*> controls;
        for (engine::SceneObject* copy : copies)
            for (const engine::Selectable* control : copy->GetComponentsInChildren<engine::Selectable>(true))
                if (control->interactable) controls.push_back(control);
        return controls;
    }
    static Box Child(engine::SceneObject& panel, const char* name)
    {
        return Box::Of(*panel.GetTransform()->Find(name)->GetSceneObject());
    }

    engine::SceneObject* screen = nullptr;
};

// The button face drawn under a text of a button: a face laid just before it beside it and under its middle (a look
// of the button that brings its own face), else the nearest one it lies on.
const engine::Image* ButtonFaceUnder(const engine::Text& text)
{
    if (!text.GetSceneObject()->GetComponentInParent<engine::Button>()) return nullptr;
    const auto face = [](const engine::Transform& at) -> const engine::Image* {
        const auto* image = at.GetSceneObject()->GetComponent<engine::Image>();
        return image && image->sprite && image->sprite->GetName().starts_with("Btn") ? image : nullptr;
    };
    const Box box = Box::Of(&text);
    const engine::Vector2 middle = (box.min + box.max) * 0.5f;
    const engine::Transform& self = *text.GetTransform();
    for (int i = self.GetSiblingIndex() - 1; i >= 0; --i) {
        const engine::Image* image = face(*self.GetParent()->GetChild(i));
        const Box under = image ? Box::Of(image) : Box{};
        if (image && under.min.x <= middle.x && middle.x <= under.max.x && under.min.y <= middle.y &&
            middle.y <= under.max.y)
            return image;
    }
    for (const engine::Transform* at = &self; at; at = at->GetParent())
        if (const engine::Image* image = face(*at)) return image;
    return nullptr;
}

// A box with its corners in order, also for a mirrored object.
Box Sorted(const Box& box)
{
    return {{std::min(box.min.x, box.max.x), std::min(box.min.y, box.max.y)},
            {std::max(box.min.x, box.max.x), std::max(box.min.y, box.max.y)}};
}

// What a finger can press to reach a control: the control and every graphic below it that no nearer control takes.
Box HitBox(const engine::Selectable& control)
{
    Box hit = Sorted(Box::Of(&control));
    for (const engine::Graphic* graphic : control.GetComponentsInChildren<engine::Graphic>(true)) {
        if (!graphic->raycastTarget ||
            graphic->GetSceneObject()->GetComponentInParent<engine::Selectable>() != &control)
            continue;
        const Box box = Sorted(Box::Of(graphic));
        hit = {{std::min(hit.min.x, box.min.x), std::min(hit.min.y, box.min.y)},
               {std::max(hit.max.x, box.max.x), std::max(hit.max.y, box.max.y)}};
    }
    return hit;
}

bool Related(const engine::Component& a, const engine::Component& b)
{
    return a.GetTransform()->IsChildOf(*b.GetTransform()) || b.GetTransform()->IsChildOf(*a.GetTransform());
}

// The controls a finger aiming at `control` could hit instead: those of its nearest ancestor that holds any, leaving
// out the ones drawn over the same place (the other looks of one spot, such as a card's USE and its price).
std::vector<const engine::Selectable*> Neighbours(const engine::Selectable& control)
{
    const Box drawn = Sorted(Box::Of(&control));
    // Up to its template copy's root: the screen holds every copy side by side.
    for (const engine::Transform* at = control.GetTransform()->GetParent(); at && at->GetParent();
         at = at->GetParent()) {
        std::vector<const engine::Selectable*> found;
        for (const engine::Selectable* other : at->GetSceneObject()->GetComponentsInChildren<engine::Selectable>(true))
            if (other->interactable && !Related(*other, control) && !Sorted(Box::Of(other)).Overlaps(drawn))
                found.push_back(other);
        if (!found.empty()) return found;
    }
    return {};
}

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

// The arsenal's and the equipment's columns fill the height under the title and BACK on 16:9 and on 4:3 (where the
// canvas keeps the reference width and grows taller), with their parts inside them and apart.
TEST_F(PanelLayout, TheArsenalAndEquipmentColumnsFillTheScreensHeight)
{
    using Pairs = std::vector<std::pair<const char*, const char*>>;
    struct Case
    {
        const char* panel;
        std::vector<const char*> columns;
        Pairs inside;  // part, column
        Pairs apart;
    };
    const Case cases[] = {
        {"UIWeaponPanel",
         {"MainWeapon", "Scroll", "PaintingPage", "WeaponEquipPage/Box"},
         {{"MainWeapon/Weapon3DImage", "MainWeapon"},
          {"MainWeapon/Slot0", "MainWeapon"},
          {"PaintingPage/PaintList", "PaintingPage"},
          {"WeaponEquipPage/Box/Grid", "WeaponEquipPage/Box"}},
         {{"PaintingPage/PaintList", "PaintingPage/X/HitArea"},
          {"PaintingPage/X/HitArea", "PaintingPage/Y/HitArea"},
          {"WeaponEquipPage/Box/Grid", "WeaponEquipPage/Box/Sell"}}},
        {"UIEquipPanel",
         {"Body", "Bag"},
         {{"Body/LeftGridPool", "Body"}, {"Bag/Scrollbar", "Bag"}},
         {{"Body/LeftGridPool", "Body/InfoItemPool"}}},
    };
    for (const Case& c : cases)
        for (const float height : {1080.0f, 1440.0f}) {
            SCOPED_TRACE(std::string(c.panel) + " at 1920x" + std::to_string(int(height)));
            engine::SceneObject* panel = Open("Prefabs/UI/Panel/" + std::string(c.panel), height);
            ASSERT_NE(panel, nullptr);
            const Box title = Child(*panel, "Title");
            const Box whole = Box::Of(*screen);
            for (const char* column : c.columns) {
                const Box box = Child(*panel, column);
                EXPECT_LE(box.max.y, title.min.y) << column;
                EXPECT_LE(whole.max.y - box.max.y, 160.0f) << column << " leaves a band above";
                EXPECT_LE(box.min.y - whole.min.y, 80.0f) << column << " leaves a band below";
            }
            for (const auto& [part, column] : c.inside)
                EXPECT_TRUE(Child(*panel, part).Inside(Child(*panel, column))) << part;
            for (const auto& [a, b] : c.apart)
                EXPECT_FALSE(Child(*panel, a).Overlaps(Child(*panel, b))) << a << " and " << b;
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
            const engine::Image* face = ButtonFaceUnder(*text);
            if (!face || face->sprite->GetName() != "BtnYellow") continue;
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

// A dialog over a see-through dim lets nothing behind it show through its body: each large image laid on the
// panel after such a dim is opaque in its middle (its colour times its picture's texel there).
TEST_F(PanelLayout, DialogBodiesOverADimAreOpaque)
{
    int checked = 0;
    ForEachPanel(1080.0f, 1920.0f, [&](engine::SceneObject& panel) {
        bool dimmed = false;
        for (int i = 0; i < panel.GetTransform()->GetChildCount(); ++i) {
            engine::SceneObject& child = *panel.GetTransform()->GetChild(i)->GetSceneObject();
            const auto* image = child.GetComponent<engine::Image>();
            if (!image) continue;
            const Box box = Box::Of(child);
            const engine::Vector2 size = box.max - box.min;
            if (size.x >= 1919.0f && size.y >= 1079.0f) {
                dimmed = dimmed || image->color.a < 1.0f;
                continue;
            }
            if (!dimmed || !image->sprite || size.x < 500.0f || size.y < 300.0f) continue;
            const engine::Vector4 uv = image->sprite->GetOuterUV();
            const engine::Color texel =
                image->sprite->GetTexture()->GetPixelBilinear((uv.x + uv.z) / 2.0f, (uv.y + uv.w) / 2.0f);
            EXPECT_GE(image->color.a * texel.a, 0.95f) << child.GetPath();
            ++checked;
        }
    });
    EXPECT_GE(checked, 6);
}

// Every control of every UI template, and of the menu frame, is big enough for a thumb: at least 80 units each way,
// about 5 mm on a 2340x1080 phone.
TEST_F(PanelLayout, EveryControlIsBigEnoughForAThumb)
{
    constexpr float Thumb = 80.0f;
    // Small on purpose: the bag's scrollbar only shows where the list is (the list itself drags), and the team
    // lobby's developer buttons are not for players.
    const std::set<std::string> exceptions = {"Bag/Scrollbar", "Developer/AddGold", "Developer/AddRankLevel",
                                              "Developer/SubRankLevel"};
    const auto isException = [&](const std::string& path) {
        return std::any_of(exceptions.begin(), exceptions.end(),
                           [&](const std::string& end) { return path.ends_with("/" + end); });
    };
    int checked = 0;
    for (const engine::Selectable* control : EveryControl()) {
        const std::string path = control->GetSceneObject()->GetPath();
        if (isException(path)) continue;
        const Box hit = HitBox(*control);
        const engine::Vector2 size = hit.max - hit.min;
        EXPECT_GE(std::min(size.x, size.y), Thumb) << path << " takes " << size.x << "x" << size.y;
        ++checked;
    }
    EXPECT_GT(checked, 100);
}

// A control whose hit area is wider than its face takes the presses on its face, and none meant for a control beside
// it.
TEST_F(PanelLayout, AWidenedHitAreaLeavesTheControlsBesideItAlone)
{
    int checked = 0;
    for (const engine::Selectable* control : EveryControl()) {
        const engine::Transform* area = control->GetTransform()->Find("HitArea");
        if (!area) continue;
        EXPECT_TRUE(Sorted(Box::Of(control)).Inside(Sorted(Box::Of(*area->GetSceneObject()))))
            << control->GetSceneObject()->GetPath() << "'s hit area misses its face";
        const Box hit = HitBox(*control);
        for (const engine::Selectable* other : Neighbours(*control))
            EXPECT_FALSE(hit.Overlaps(Sorted(Box::Of(other))))
                << control->GetSceneObject()->GetPath() << " reaches over " << other->GetSceneObject()->GetPath();
        ++checked;
    }
    EXPECT_GE(checked, 6);
}
