/*
 * Checks where bodies appear on a map that keeps the player's heading pointing up, and how long
 * their markers live. MapPosition is first tested alone, then a scene is built in which Mark()
 * adds marker objects beside the map, under the same parent. Each frame the map turns with the
 * player and the markers follow their bodies, until a body dies or is destroyed.
 */
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/HealthManager.h"
#include "game/hud/minimap/MiniMapManager.h"
#include "game/hud/minimap/MiniMapTracker.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>

using game::MiniMapManager;
using game::MiniMapTracker;

namespace {

struct PlaceCase
{
    float heading;           // the player's yaw
    engine::Vector3 offset;  // the body from the player, in the player's frame (x right, z ahead)
    // Five map units for each world unit: 10 ahead becomes 50 up, and the height is dropped, as
    // the last case shows with its y of 6.
    engine::Vector3 onMap;
    bool shown;
};

class MarkerPlace : public testing_support::EngineFixture, public testing::WithParamInterface<PlaceCase>
{};

TEST_P(MarkerPlace, StandsInThePlayersFrameAndHidesPastTheEdge)
{
    const PlaceCase& c = GetParam();
    engine::SceneObject* player = engine::SceneObject::Create("Player");
    // Away from the origin on purpose of the check: the second argument of MapPosition is an
    // offset from the player, so adding or subtracting this position would spoil the result.
    player->GetTransform()->SetPosition({5.0f, 0.0f, -3.0f});
    player->GetTransform()->SetRotation(engine::Quaternion::Euler(0.0f, c.heading, 0.0f));
    // Turns the offset into world axes, which MapPosition must undo. That is why 3 to the right
    // gives 15 at headings 0, 90 and 217 alike.
    const engine::Vector3 world = player->GetTransform()->GetRotation() * c.offset;
    const engine::Vector3 at = MiniMapTracker::MapPosition(*player->GetTransform(), world);
    EXPECT_NEAR(at.x, c.onMap.x, 1e-3f);
    EXPECT_NEAR(at.y, c.onMap.y, 1e-3f);
    // The edge is a circle, so the distance from the centre decides. At 27 ahead the marker would
    // stand at 135, past the radius.
    EXPECT_EQ(at.Magnitude() < MiniMapTracker::Radius, c.shown);
}

INSTANTIATE_TEST_SUITE_P(Bodies, MarkerPlace,
                         testing::Values(PlaceCase{0.0f, {0.0f, 0.0f, 10.0f}, {0.0f, 50.0f, 0.0f}, true},
                                         PlaceCase{0.0f, {0.0f, 0.0f, 27.0f}, {0.0f, 135.0f, 0.0f}, false},
                                         PlaceCase{0.0f, {3.0f, 0.0f, 0.0f}, {15.0f, 0.0f, 0.0f}, true},
                                         PlaceCase{90.0f, {3.0f, 0.0f, 0.0f}, {15.0f, 0.0f, 0.0f}, true},
                                         PlaceCase{217.0f, {3.0f, 0.0f, 0.0f}, {15.0f, 0.0f, 0.0f}, true},
                                         PlaceCase{45.0f, {-4.0f, 6.0f, -2.0f}, {-20.0f, -10.0f, 0.0f}, true}));

// A map with its markers in a bare scene.
class MiniMap : public testing_support::EngineFixture
{
protected:
    // The player is tagged before the map is added, and the templates are set before the first
    // frame. Both marker kinds share one template, so Markers() counts them alike.
    MiniMap()
    {
        engine::TemplateRegistry::Register("Test/MapCell", [](engine::SceneObject& root) {
            root.AddComponent<engine::RectTransform>();
            root.AddComponent<engine::Image>();
            root.AddComponent<MiniMapTracker>();
        });
        player = engine::SceneObject::Create("Rig");
        player->SetTag("Player");
        engine::SceneObject* frame = engine::SceneObject::Create("Frame");
        frame->AddComponent<engine::RectTransform>();
        engine::SceneObject* mapObject = engine::SceneObject::Create("Map");
        mapObject->AddComponent<engine::RectTransform>();
        mapObject->GetTransform()->SetParent(frame->GetTransform(), false);
        map = mapObject->AddComponent<MiniMapManager>();
        map->cellObj = engine::Resources::Load<engine::Template>("Test/MapCell");
        map->teamObj = map->cellObj;
        RunFrames(1);
    }
    engine::SceneObject* Body(engine::Vector3 at)
    {
        engine::SceneObject* body = engine::SceneObject::Create("Body");
        body->GetTransform()->SetPosition(at);
        // The marker of a body leaves when this component's dead flag is set.
        body->AddComponent<game::HealthManager>();
        return body;
    }
    // Markers are siblings of the map, not its children, so the map itself is subtracted.
    int Markers() const { return map->GetTransform()->GetParent()->GetChildCount() - 1; }

    engine::SceneObject* player = nullptr;
    MiniMapManager* map = nullptr;
};

TEST_F(MiniMap, TurnsWithThePlayersHeading)
{
    EXPECT_EQ(MiniMapManager::Instance(), map);
    player->GetTransform()->SetRotation(engine::Quaternion::Euler(0.0f, 70.0f, 0.0f));
    RunFrames(1);
    // The positive sign is right although yaw is clockwise from above and roll anticlockwise: the
    // picture turns against the player, which keeps the view direction up.
    EXPECT_NEAR(map->GetTransform()->GetLocalEulerAngles().z, 70.0f, 1e-3f);
}

TEST_F(MiniMap, AMarkerFollowsItsBodyBesideTheMapAndGoesWhenItDies)
{
    engine::SceneObject* body = Body({0.0f, 0.0f, 10.0f});
    MiniMapManager::Mark(body->GetTransform(), false);
    RunFrames(1);
    ASSERT_EQ(Markers(), 1);
    // Child 0 is the map, so the first marker is child 1.
    engine::Transform* marker = map->GetTransform()->GetParent()->GetChild(1);
    EXPECT_EQ(marker->GetLocalPosition(), (engine::Vector3{0.0f, 50.0f, 0.0f}));
    body->GetTransform()->SetPosition({0.0f, 0.0f, 30.0f});
    RunFrames(1);
    // Past the edge the image is switched off while the marker object stays, ready to show again
    // or to be removed.
    EXPECT_FALSE(marker->GetSceneObject()->GetComponent<engine::Image>()->IsEnabled());
    body->GetComponent<game::HealthManager>()->dead = true;
    // Leaves time for the marker to notice the flag and for its removal to take effect.
    RunFrames(2);
    EXPECT_EQ(Markers(), 0);
}

TEST_F(MiniMap, AMarkerGoesWithADestroyedBody)
{
    engine::SceneObject* body = Body({2.0f, 0.0f, 0.0f});
    MiniMapManager::Mark(body->GetTransform(), true);
    RunFrames(1);
    // Here no dead flag is set: the marker has to notice that its target itself has gone.
    engine::Destroy(body);
    RunFrames(3);
    EXPECT_EQ(Markers(), 0);
}

}  // namespace
