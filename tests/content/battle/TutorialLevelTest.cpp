/*
 * Plays the tutorial level as a scripted player and checks the hint pictures laid over the battle
 * screen. The fixture enters a tutorial battle and keeps the level controller, the player's rig
 * and a copy of the target list. The helpers then move, turn or shoot and run a few frames, so
 * that the level has reacted before a test reads its flags. Order matters in the walkthrough,
 * because arriving at a zone completes one step and the turn made there completes the next. The
 * other two tests look at the hints as pictures: what they show, whether they take presses, and
 * where they sit over the touch controls.
 */
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Screen.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/GameManager.h"
#include "game/battle/InitGameManager.h"
#include "game/battle/tutorial/TeachLevelCtrl.h"
#include "game/combat/CameraControl.h"
#include "game/combat/HealthManager.h"
#include "game/enemies/ZombieHealth.h"
#include "game/hud/BattleHUD.h"
#include "tests/content/battle/BattleSceneFixture.h"

#include <string>
#include <utility>
#include <vector>

namespace battle_test {
namespace {

using engine::SceneObject;
using engine::Vector3;
using game::TeachLevelCtrl;

// A scripted player: walks by teleporting the rig, turns it, and shoots the targets dead.
class TutorialLevel : public BattleSceneFixture
{
protected:
    void SetUp() override
    {
        Enter({game::GameEnum::SINGLE_MODE, true, std::nullopt, std::nullopt});
        teach = TeachLevelCtrl::Instance();
        ASSERT_NE(teach, nullptr);
        ASSERT_EQ(teach->_enemyList.size(), 5u);
        // A copy, because the controller drops a target from its own list when it dies: after the
        // first kill that list holds 4 while targets still holds 5, so targets[1] keeps meaning
        // the same body.
        targets = teach->_enemyList;
        rig = game::InitGameManager::Instance()->FPSController->GetTransform();
        StartFighting();
        RunFrames(2, 0.02f);
    }

    void WalkTo(Vector3 at)
    {
        // Setting the transform alone does not move the rig's colliders in the physics world until
        // the sync. The five frames after it (0.1 s) let the level notice the arrival.
        rig->SetPosition(at);
        engine::Physics::SyncTransforms();
        RunFrames(5, 0.02f);
    }
    void Face(Vector3 direction)
    {
        const engine::Quaternion look = engine::Quaternion::LookRotation(direction);
        rig->SetRotation(look);
        // The look's recoil recovery pulls back to where it last aimed.
        if (auto* control = rig->GetSceneObject()->GetComponent<game::CameraControl>()) control->lastX = look;
        RunFrames(3, 0.02f);
    }
    // Holds fire on the target until it falls (a woken body is briefly protected).
    void Shoot(const engine::Ref<SceneObject>& target)
    {
        // The component is fetched once and used only until the health reaches zero, because the
        // body may be destroyed in the frames that follow.
        auto* health = target->GetComponent<game::ZombieHealth>();
        ASSERT_TRUE(RunUntil(
            [&] {
                // Hits that land during the protection may take nothing, so the loop repeats for
                // up to 400 frames (8 s). At full damage a 20-point target falls on the fourth
                // hit: 15, 10, 5, 0.
                health->TakeDamage(game::HealthManager::PlayerUID, 5.0f, rig->GetSceneObject());
                return health->Health() <= 0.0f;
            },
            400, 0.02f));
        // Lets the level take in the death before the caller checks its flags and list.
        RunFrames(3, 0.02f);
    }
    static bool Shown(const char* name)
    {
        // A hint that is not found counts as not shown. Otherwise the object's own active flag
        // decides, not the state of its parents.
        const SceneObject* object = SceneObject::Find(std::string("UICanvas/TeachUI/") + name);
        return object && object->IsActiveSelf();
    }
    static float Height(const engine::Ref<SceneObject>& barrier)
    {
        // Local height, the value the tests compare with the controller's open-height constants.
        return barrier->GetTransform()->GetLocalPosition().y;
    }
    // The hints stand in for a mode's counters: no top bar of any mode shows.
    static bool AnyTopBarShown()
    {
        const auto* hud = game::InitGameManager::Instance()->BattleHUD->GetComponent<game::BattleHUD>();
        for (const auto& bar : {hud->_singleTop, hud->_zombieTop, hud->_mutilTop, hud->_deathTop, hud->_zombieTopUnless,
                                hud->_zombieTopDefense})
            if (bar && bar->IsActiveSelf()) return true;
        return false;
    }
    int Awake() const
    {
        // A destroyed target leaves an empty reference, so each one is tested before its active
        // flag is read.
        int count = 0;
        for (const auto& target : targets)
            count += target && target->IsActiveSelf() ? 1 : 0;
        return count;
    }

    // Arriving at these points completes steps one, three and five; the turns made there, to -x,
    // -z and +x, complete steps two, four and six.
    static constexpr Vector3 Zone0{0.0f, 0.1f, 10.0f}, Zone1{-18.0f, 0.1f, 17.5f}, Zone2{-23.0f, 0.1f, 0.0f};
    TeachLevelCtrl* teach = nullptr;
    engine::Transform* rig = nullptr;
    std::vector<engine::Ref<SceneObject>> targets;  // dead targets are destroyed
};

TEST_F(TutorialLevel, AScriptedPlayerWalksTurnsAndShootsThroughTheSixStepsAndWins)
{
    EXPECT_TRUE(game::GameManager::Instance()->IsTeachLevel);
    EXPECT_TRUE(Shown("UpTips"));
    EXPECT_EQ(Awake(), 0);
    EXPECT_FALSE(AnyTopBarShown());

    // Turning before the zone completes nothing.
    Face({-1.0f, 0.0f, 0.0f});
    EXPECT_FALSE(teach->IsFinishSecond);
    EXPECT_EQ(Awake(), 0);

    // Faces forward again before entering, so that the rig does not arrive already turned left and
    // step two can be seen to wait for a new turn.
    Face({0.0f, 0.0f, 1.0f});
    WalkTo(Zone0);
    EXPECT_TRUE(teach->IsFinishFirst);
    EXPECT_TRUE(Shown("LeftTips"));
    EXPECT_FALSE(teach->IsFinishSecond);
    Face({-1.0f, 0.0f, 0.0f});
    EXPECT_TRUE(teach->IsFinishSecond);
    EXPECT_EQ(Awake(), 1);
    EXPECT_TRUE(Shown("ShootTips"));
    // Entering the zone again shows nothing new.
    WalkTo({0.0f, 0.1f, 2.0f});
    // The rig stepped 8 m back, from z = 10 to z = 2, so this is a real second entry into a zone
    // whose step is already done.
    WalkTo(Zone0);
    EXPECT_FALSE(Shown("LeftTips"));

    // The woken target is a standing 20-point target.
    auto* first = targets[0]->GetComponent<game::ZombieHealth>();
    EXPECT_FLOAT_EQ(first->Health(), 20.0f);
    const Vector3 standing = targets[0]->GetTransform()->GetPosition();
    // One second in which a walking body would travel well beyond the 5 cm allowed below.
    RunFor(1.0f, 0.02f);
    EXPECT_LT((targets[0]->GetTransform()->GetPosition() - standing).Magnitude(), 0.05f);
    EXPECT_NEAR(Height(teach->_BoundUp1), TeachLevelCtrl::BoundUpOpenY, 0.01f);

    Shoot(targets[0]);
    EXPECT_EQ(teach->_enemyList.size(), 4u);
    EXPECT_FALSE(AnyTopBarShown());
    EXPECT_TRUE(teach->IsShoot1);
    EXPECT_TRUE(teach->_line2->GetSceneObject()->IsActiveSelf());
    // The flag and the line are checked right after the kill, but the barrier's height only after
    // another 0.6 s, which leaves it time to reach the open position.
    RunFor(0.6f, 0.02f);
    EXPECT_NEAR(Height(teach->_Bound1), TeachLevelCtrl::BoundOpenY, 0.01f);

    WalkTo(Zone1);
    EXPECT_TRUE(teach->IsFinishThrid);
    Face({0.0f, 0.0f, -1.0f});
    EXPECT_TRUE(teach->IsFinishFour);
    // Step four wakes one target only; the next one must still be asleep.
    EXPECT_TRUE(targets[1]->IsActiveSelf());
    EXPECT_FALSE(targets[2]->IsActiveSelf());
    Shoot(targets[1]);
    EXPECT_TRUE(teach->IsShoot2);

    WalkTo(Zone2);
    EXPECT_TRUE(teach->IsFinishFive);
    Face({1.0f, 0.0f, 0.0f});
    EXPECT_TRUE(teach->IsFinishSix);
    Shoot(targets[2]);
    Shoot(targets[3]);
    // With two of the last three targets down the battle must go on; the win belongs to the fifth
    // kill.
    EXPECT_FALSE(game::InitGameManager::Instance()->IsGameFinished) << "one target still stands";
    Shoot(targets[4]);
    EXPECT_TRUE(teach->IsFinished);
    EXPECT_TRUE(game::InitGameManager::Instance()->IsGameFinished);
}

TEST_F(TutorialLevel, EveryHintIsAHandPictureThatLetsThePressThroughToTheControlUnderIt)
{
    const SceneObject* canvas = SceneObject::Find("UICanvas");
    ASSERT_NE(canvas, nullptr);
    for (const char* name : {"UpTips", "LeftTips", "RightTips", "ShootTips"}) {
        SCOPED_TRACE(name);
        const engine::Transform* hint = canvas->GetTransform()->Find(std::string("TeachUI/") + name);
        ASSERT_NE(hint, nullptr);
        const auto* image = hint->GetSceneObject()->GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_NE(image->sprite, nullptr);
        // An image that is a raycast target would catch the touch itself, and the control beneath
        // the hint would not get it.
        EXPECT_FALSE(image->raycastTarget);
    }
}

// The walk hint starts on the move stick and the shoot hint on the fire button, wherever the screen's corners are.
TEST_F(TutorialLevel, TheWalkAndShootHintsStartOnTheControlsTheyPointAt)
{
    // Corners 0 and 2 are diagonal opposites, so their average is the middle: (100, 50) and (300,
    // 150) give (200, 100).
    const auto centre = [](const SceneObject* object) {
        const auto corners = object->GetComponent<engine::RectTransform>()->GetWorldCorners();
        return (corners[0] + corners[2]) * 0.5f;
    };
    // Compares x and y only, edges included, and takes the rectangle as unrotated.
    const auto inside = [](Vector3 point, const SceneObject* object) {
        const auto corners = object->GetComponent<engine::RectTransform>()->GetWorldCorners();
        return point.x >= corners[0].x && point.x <= corners[2].x && point.y >= corners[0].y && point.y <= corners[2].y;
    };
    const SceneObject* canvas = SceneObject::Find("UICanvas");
    const SceneObject* touch = game::InitGameManager::Instance()->TouchHUD.Get();
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(touch, nullptr);
    const struct
    {
        const char* hint;
        const char* control;
    } pairs[] = {{"UpTips", "MoveStick"}, {"ShootTips", "Fire"}};
    // One 4:3 screen and one more than twice as wide as it is high, so that a hint and a control
    // anchored differently would drift apart on at least one of them.
    for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{2340, 1080}})
        for (const auto& pair : pairs) {
            SCOPED_TRACE(std::to_string(width) + " " + pair.hint);
            engine::Screen::SetResolution(width, height, false);
            // The layout needs a frame to follow the new resolution before the corners are read.
            RunFrames(1, 0.02f);
            const engine::Transform* hint = canvas->GetTransform()->Find(std::string("TeachUI/") + pair.hint);
            const engine::Transform* control = touch->GetTransform()->Find(pair.control);
            ASSERT_NE(hint, nullptr);
            ASSERT_NE(control, nullptr);
            EXPECT_TRUE(inside(centre(hint->GetSceneObject()), control->GetSceneObject()));
        }
}

}  // namespace
}  // namespace battle_test
