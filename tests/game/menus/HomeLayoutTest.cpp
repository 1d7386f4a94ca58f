#include "engine/core/Ray.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/data/DataManager.h"
#include "game/framework/data/GunData.h"
#include "game/menus/arsenal/PlayerModelCtrl.h"
#include "game/menus/arsenal/StageCameraFit.h"
#include "tests/game/menus/MenuFixture.h"
#include "tests/game/menus/ScreenBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {
using menus_test::Box;
using menus_test::MenuFixture;
using menus_test::ScreenBox;

struct ScreenCase
{
    const char* shape;
    int width, height;
    float soldierShare;  // of the screen height, at least
};

void PrintTo(const ScreenCase& screen, std::ostream* out) { *out << screen.width << "x" << screen.height; }

// Whether the ray meets the wall (a scaled unit cube), or the floor (y = 0) on the near side of the wall and within
// its width.
bool SeesWallOrFloorBeforeIt(const engine::Transform& wall, const engine::Ray& ray)
{
    const engine::Vector3 from = wall.InverseTransformPoint(ray.origin);
    const engine::Vector3 along = wall.InverseTransformPoint(ray.origin + ray.direction) - from;
    float enter = 0.0f, leave = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        const float o = axis == 0 ? from.x : axis == 1 ? from.y : from.z;
        const float d = axis == 0 ? along.x : axis == 1 ? along.y : along.z;
        if (std::abs(d) < 1e-6f) {
            if (std::abs(o) > 0.5f) leave = -1.0f;
            continue;
        }
        const float a = (-0.5f - o) / d, b = (0.5f - o) / d;
        enter = std::max(enter, std::min(a, b));
        leave = std::min(leave, std::max(a, b));
    }
    if (enter <= leave) return true;
    if (ray.direction.y >= 0.0f) return false;
    const engine::Vector3 floor = wall.InverseTransformPoint(ray.GetPoint(-ray.origin.y / ray.direction.y));
    return std::abs(floor.x) <= 0.5f && (floor.z < 0.0f) == (from.z < 0.0f);
}

class HomeLayoutTest : public MenuFixture, public testing::WithParamInterface<ScreenCase>
{
protected:
    void SetUp() override
    {
        EnterMenu();
        engine::Screen::SetResolution(GetParam().width, GetParam().height, false);
        RunFrames(2);
    }

    // What the home tab shows on its own: its cards, the timed box and its buttons.
    std::vector<Box> HomeItems()
    {
        std::vector<Box> boxes;
        engine::Transform* home = Home()->GetTransform();
        for (int i = 0; i < home->GetChildCount(); ++i)
            if (home->GetChild(i)->GetSceneObject()->IsActiveInHierarchy())
                boxes.push_back(ScreenBox(*home->GetChild(i)));
        return boxes;
    }
    // The frame's bars and its columns of panel buttons.
    std::vector<Box> FrameItems()
    {
        std::vector<Box> boxes;
        engine::Transform* frame = Frame()->GetTransform();
        for (int i = 0; i < frame->GetChildCount(); ++i) {
            const std::string& name = frame->GetChild(i)->GetSceneObject()->GetName();
            if (name.starts_with("Open") || name.ends_with("Bar")) boxes.push_back(ScreenBox(*frame->GetChild(i)));
        }
        return boxes;
    }
    // The soldier with his gun as the menu camera sees him: the screen rectangle of everything drawn of him.
    Box SoldierBox() { return DrawnBox("PlayerModel/Soldier"); }
    // The screen rectangle of the round stand: its top and bottom rims, not the corners of its bounding box.
    Box StandBox()
    {
        Box box{"Pedestal", std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
        engine::SceneObject* stand = engine::SceneObject::Find("Pedestal");
        engine::Camera* camera = engine::Camera::GetMain();
        const auto bounds = stand && camera ? stand->GetComponent<engine::Renderer>()->GetBounds() : std::nullopt;
        if (!bounds) return box;
        const engine::Vector3 centre = (bounds->Min() + bounds->Max()) * 0.5f;
        const engine::Vector3 half = (bounds->Max() - bounds->Min()) * 0.5f;
        for (int step = 0; step < 64; ++step) {
            const float angle = 6.2831853f * float(step) / 64.0f;
            for (const float y : {-half.y, half.y}) {
                const engine::Vector3 screen = camera->WorldToScreenPoint(
                    {centre.x + half.x * std::cos(angle), centre.y + y, centre.z + half.z * std::sin(angle)});
                box.left = std::min(box.left, screen.x);
                box.right = std::max(box.right, screen.x);
                box.bottom = std::min(box.bottom, screen.y);
                box.top = std::max(box.top, screen.y);
            }
        }
        return box;
    }
    // The screen rectangle of everything drawn of the named object and its children.
    Box DrawnBox(const char* path)
    {
        engine::SceneObject* drawn = engine::SceneObject::Find(path);
        engine::Camera* camera = engine::Camera::GetMain();
        Box box{path, std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
        if (!drawn || !camera) return box;
        for (const engine::Renderer* part : drawn->GetComponentsInChildren<engine::Renderer>()) {
            const auto bounds = part->GetBounds();
            if (!bounds) continue;
            for (int corner = 0; corner < 8; ++corner) {
                const engine::Vector3 at{corner & 1 ? bounds->Max().x : bounds->Min().x,
                                         corner & 2 ? bounds->Max().y : bounds->Min().y,
                                         corner & 4 ? bounds->Max().z : bounds->Min().z};
                const engine::Vector3 screen = camera->WorldToScreenPoint(at);
                box.left = std::min(box.left, screen.x);
                box.right = std::max(box.right, screen.x);
                box.bottom = std::min(box.bottom, screen.y);
                box.top = std::max(box.top, screen.y);
            }
        }
        return box;
    }
};

TEST_P(HomeLayoutTest, HomeItemsStayClearOfEachOtherAndOfTheFrame)
{
    const std::vector<Box> home = HomeItems();
    const std::vector<Box> frame = FrameItems();
    ASSERT_GE(home.size(), 6u);
    ASSERT_EQ(frame.size(), 15u);
    for (std::size_t a = 0; a < home.size(); ++a) {
        for (std::size_t b = a + 1; b < home.size(); ++b)
            EXPECT_FALSE(home[a].Overlaps(home[b])) << home[a].name << " and " << home[b].name;
        for (const Box& item : frame)
            EXPECT_FALSE(home[a].Overlaps(item)) << home[a].name << " and " << item.name;
    }
}

// With every gun of the table in his hands, the soldier is seen whole between the bars, tall enough, and nothing of
// the home tab or the frame's columns covers him.
TEST_P(HomeLayoutTest, TheSoldierIsSeenWholeBetweenTheCardsWithEveryGun)
{
    auto* stage = engine::SceneObject::Find("PlayerModel")->GetComponent<game::PlayerModelCtrl>();
    ASSERT_NE(stage, nullptr);
    std::vector<game::GunData> guns;
    ASSERT_FALSE(game::DataManager::Instance()->CreateData(guns));
    ASSERT_FALSE(guns.empty());
    const Box top = ScreenBox(*Frame()->GetTransform()->Find("TopBar"));
    const Box tabs = ScreenBox(*Frame()->GetTransform()->Find("TabBar"));
    std::vector<Box> others = HomeItems();
    for (const Box& item : FrameItems())
        others.push_back(item);
    for (const game::GunData& gun : guns) {
        stage->ChangeMainWeapon(gun);
        RunFrames(30);
        const Box soldier = SoldierBox();
        SCOPED_TRACE(gun.GunName);
        EXPECT_GE(soldier.bottom, tabs.top);
        EXPECT_LE(soldier.top, top.bottom);
        EXPECT_GE(soldier.left, 0.0f);
        EXPECT_LE(soldier.right, float(GetParam().width));
        EXPECT_GE(soldier.Height(), GetParam().soldierShare * float(GetParam().height));
        for (const Box& item : others)
            EXPECT_FALSE(soldier.Overlaps(item)) << item.name;
    }
}

// Wherever the stage shows between the bars, the mode's backdrop wall is behind it (or the floor in front of the
// wall): none of its edges shows on any screen shape.
TEST_P(HomeLayoutTest, TheModeBackdropFillsTheViewBetweenTheBars)
{
    const engine::Camera* camera = engine::Camera::GetMain();
    ASSERT_NE(camera, nullptr);
    const Box top = ScreenBox(*Frame()->GetTransform()->Find("TopBar"));
    const Box tabs = ScreenBox(*Frame()->GetTransform()->Find("TabBar"));
    for (const char* mode : {"SINGLE_MODE", "ZOMBIE_MODE"}) {
        engine::Transform* wall =
            engine::SceneObject::Find("PlayerModel")->GetTransform()->Find(std::string(mode) + "/Wall");
        ASSERT_NE(wall, nullptr) << mode;
        // It stands on the floor: under its foot the stage behind would show.
        EXPECT_LE(wall->TransformPoint({0.0f, -0.5f, 0.0f}).y, 0.01f) << mode;
        for (int u = 0; u <= 8; ++u)
            for (int v = 0; v <= 4; ++v) {
                const float x =
                    std::clamp(float(GetParam().width) * float(u) / 8.0f, 1.0f, float(GetParam().width) - 1);
                const float y = tabs.top + (top.bottom - tabs.top) * float(v) / 4.0f;
                EXPECT_TRUE(SeesWallOrFloorBeforeIt(*wall, camera->ScreenPointToRay({x, y, 0.0f})))
                    << mode << " at " << x << "," << y;
            }
    }
}

// Every button of the home tab is big enough for a thumb: 80 units each way (about 5 mm on a 2340x1080 phone).
TEST_P(HomeLayoutTest, EveryHomeButtonIsBigEnoughForAThumb)
{
    const auto buttons = Home()->GetSceneObject()->GetComponentsInChildren<engine::Button>(true);
    ASSERT_GE(buttons.size(), 8u);
    for (const engine::Button* button : buttons) {
        const engine::Rect rect = button->GetSceneObject()->GetComponent<engine::RectTransform>()->GetRect();
        EXPECT_GE(std::min(std::abs(rect.width), std::abs(rect.height)), 80.0f) << button->GetSceneObject()->GetPath();
    }
}

// The stand under the soldier is seen whole too: no button of the home tab or the frame lies over its rim.
TEST_P(HomeLayoutTest, NothingCoversTheSoldiersStand)
{
    const Box stand = StandBox();
    ASSERT_LT(stand.left, stand.right);
    std::vector<Box> others = HomeItems();
    for (const Box& item : FrameItems())
        others.push_back(item);
    for (const Box& item : others)
        EXPECT_FALSE(stand.Overlaps(item)) << item.name;
}

INSTANTIATE_TEST_SUITE_P(Screens, HomeLayoutTest,
                         testing::Values(ScreenCase{"phone19x9", 2340, 1080, 0.4f},
                                         ScreenCase{"small16x9", 1280, 720, 0.4f},
                                         ScreenCase{"tablet4x3", 1024, 768, 0.3f}),
                         [](const testing::TestParamInfo<ScreenCase>& info) { return info.param.shape; });

TEST(StageCameraFitTest, NarrowScreensWidenTheViewToKeepTheReferenceWidth)
{
    constexpr float reference = 16.0f / 9.0f;
    struct Case
    {
        float aspect, expected;
    };
    for (const Case& c :
         {Case{reference, 30.0f}, Case{2340.0f / 1080.0f, 30.0f}, Case{4.0f / 3.0f, 39.32f}, Case{0.0f, 30.0f}}) {
        SCOPED_TRACE(c.aspect);
        EXPECT_NEAR(game::StageCameraFit::FieldOfViewFor(30.0f, reference, c.aspect), c.expected, 0.01f);
    }
}

}  // namespace
