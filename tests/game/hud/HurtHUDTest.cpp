/*
 * Checks the arrows that show where damage came from, first as pure angle arithmetic and then as
 * live objects on a canvas. A hit goes through DrawHurtUI, which keeps one entry per attacker
 * instance id in hurtUIdata. Each later frame turns the arrow and lowers its alpha, until the
 * entry and its object are removed. Tests therefore alternate between moving something, running
 * frames and reading the arrow.
 */
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/markers/HurtHUD.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using game::HurtHUD;

namespace {

class DamageMarkers : public testing_support::EngineFixture
{
protected:
    DamageMarkers()
    {
        engine::TemplateRegistry::Register("Test/Arrow", [](engine::SceneObject& root) {
            root.AddComponent<engine::RectTransform>();
            root.AddComponent<engine::Image>();
        });
        engine::SceneObject* canvas = engine::SceneObject::Create("HUD");
        canvas->AddComponent<engine::RectTransform>();
        player = engine::SceneObject::Create("Rig");
        markers = player->AddComponent<HurtHUD>();
        // The fade speed of 0.8 alpha per second sets the times in the tests below: a full arrow
        // lasts 1 / 0.8 = 1.25 s.
        markers->Setup(canvas->GetTransform(), engine::Resources::Load<engine::Template>("Test/Arrow"), 0.8f,
                       player->GetTransform());
        RunFrames(1);
    }
    engine::SceneObject* Attacker(engine::Vector3 at)
    {
        engine::SceneObject* attacker = engine::SceneObject::Create("Bot");
        attacker->GetTransform()->SetPosition(at);
        return attacker;
    }
    void Hit(engine::SceneObject* attacker)
    {
        markers->DrawHurtUI(attacker->GetTransform(), attacker->GetInstanceID());
    }
    engine::Image& Arrow(engine::SceneObject* attacker)
    {
        // Looks the arrow up by the attacker's id, and at() throws if there is none. The attacker
        // must still exist when this is called.
        return *markers->hurtUIdata.at(attacker->GetInstanceID()).hurtImg;
    }
    static float Roll(engine::Image& arrow) { return arrow.GetTransform()->GetEulerAngles().z; }
    void Face(float yaw) { player->GetTransform()->SetRotation(engine::Quaternion::Euler(0.0f, yaw, 0.0f)); }

    engine::SceneObject* player = nullptr;
    HurtHUD* markers = nullptr;
};

struct AngleCase
{
    // Where the attacker stands relative to the player. Some cases give it a height, which must
    // not affect the angle.
    engine::Vector3 attacker;
    float yaw;
    float roll;  // of an arrow that points up at 0, turning anticlockwise
};

class ArrowAngle : public testing::TestWithParam<AngleCase>
{};

TEST_P(ArrowAngle, PointsTowardTheAttackerSeenAlongTheView)
{
    const AngleCase& c = GetParam();
    const engine::Vector3 forward = engine::Quaternion::Euler(0.0f, c.yaw, 0.0f) * engine::Vector3::Forward();
    float roll = HurtHUD::ArrowAngle(forward, c.attacker);
    // The raw angle may be negative, so it is folded to match the 0 to 360 range of the table.
    if (roll < 0.0f) roll += 360.0f;
    EXPECT_NEAR(roll, c.roll, 1e-2f);
}

// Yaw grows clockwise seen from above and roll anticlockwise, so an attacker on the right reads
// 270, not 90. With the view turned to yaw 90, that same attacker is straight ahead and reads 0.
INSTANTIATE_TEST_SUITE_P(
    Attackers, ArrowAngle,
    testing::Values(AngleCase{{0.0f, 0.0f, 5.0f}, 0.0f, 0.0f}, AngleCase{{5.0f, 2.0f, 0.0f}, 0.0f, 270.0f},
                    AngleCase{{-5.0f, -1.0f, 0.0f}, 0.0f, 90.0f}, AngleCase{{0.0f, 0.0f, -5.0f}, 0.0f, 180.0f},
                    AngleCase{{5.0f, 0.0f, 0.0f}, 90.0f, 0.0f}, AngleCase{{5.0f, 0.0f, 5.0f}, 0.0f, 315.0f}));

TEST_F(DamageMarkers, AnArrowFollowsItsAttackerAndThePlayersTurning)
{
    engine::SceneObject* bot = Attacker({6.0f, 0.0f, 0.0f});
    Hit(bot);
    EXPECT_NEAR(Roll(Arrow(bot)), 270.0f, 1e-2f);
    Face(90.0f);
    RunFrames(1);
    EXPECT_NEAR(std::fmod(Roll(Arrow(bot)) + 360.0f, 360.0f), 0.0f, 1e-2f);
    bot->GetTransform()->SetPosition({-6.0f, 0.0f, 0.0f});
    RunFrames(1);
    EXPECT_NEAR(Roll(Arrow(bot)), 180.0f, 1e-2f);
}

TEST_F(DamageMarkers, ASecondHitKeepsOneArrowAndRestoresItsStrength)
{
    engine::SceneObject* bot = Attacker({0.0f, 0.0f, 8.0f});
    Hit(bot);
    RunFor(0.5f);
    // Half a second at 0.8 per second takes 0.4 off the full alpha of 1.
    EXPECT_NEAR(Arrow(bot).color.a, 0.6f, 0.02f);
    Hit(bot);
    EXPECT_EQ(markers->hurtUIdata.size(), 1u);
    EXPECT_FLOAT_EQ(Arrow(bot).color.a, 1.0f);
    EXPECT_EQ(markers->canvas->GetChildCount(), 1);
}

TEST_F(DamageMarkers, AnArrowGoesAboutOneAndAQuarterSecondsAfterTheLastHit)
{
    engine::SceneObject* bot = Attacker({0.0f, 0.0f, 8.0f});
    Hit(bot);
    // After 1.2 s about 0.04 of alpha is left, so the entry is still there. A further 0.1 s passes
    // the 1.25 s mark.
    RunFor(1.2f);
    EXPECT_EQ(markers->hurtUIdata.size(), 1u);
    RunFor(0.1f);
    EXPECT_TRUE(markers->hurtUIdata.empty());
    // The entry is checked at once, but the canvas is given one more frame to lose the child
    // object.
    RunFrames(1);
    EXPECT_EQ(markers->canvas->GetChildCount(), 0);
}

TEST_F(DamageMarkers, AGoneAttackersArrowStopsTurningAndFadesOut)
{
    engine::SceneObject* bot = Attacker({6.0f, 0.0f, 0.0f});
    Hit(bot);
    // Fetched before the attacker is destroyed, because Arrow() needs the attacker to find its
    // entry.
    engine::Image& arrow = Arrow(bot);
    engine::Destroy(bot);
    RunFrames(1);
    Face(90.0f);
    RunFrames(1);
    // An arrow still tracking that position would read 0 after the turn to yaw 90.
    EXPECT_NEAR(Roll(arrow), 270.0f, 1e-2f);
    RunFor(1.3f);
    EXPECT_TRUE(markers->hurtUIdata.empty());
}

TEST_F(DamageMarkers, HiddenArrowsKeepFadingAndAHitShowsItsArrowAgain)
{
    engine::SceneObject* bot = Attacker({6.0f, 0.0f, 0.0f});
    Hit(bot);
    // Hiding deactivates the arrow's object but leaves its entry in place, so the fade goes on
    // unseen until a new hit reactivates it.
    markers->HideAllHurtUI();
    EXPECT_FALSE(Arrow(bot).GetSceneObject()->IsActiveSelf());
    RunFor(0.5f);
    EXPECT_LT(Arrow(bot).color.a, 1.0f);
    Hit(bot);
    EXPECT_TRUE(Arrow(bot).GetSceneObject()->IsActiveSelf());
}

}  // namespace
