/*
 * Checks which trigger and collision notifications reach which objects, how often and with what
 * contact data. Spies attached to scene objects append each callback to a shared log of text
 * entries, which the tests then count, search or compare. Tests attach their spies before running
 * frames, so the first contact is recorded too. Frames use a fixed step, which lets the expected
 * number of stay notifications be worked out from speed and distance.
 */
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestScene.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Collider;
using engine::Collision;
using engine::Rigidbody;
using engine::Vector3;
using namespace physics_test;

// Seconds per frame. One frame of this length advances one physics step, so notifications can be
// counted per frame.
constexpr float Step = 0.02f;

// Records the physics notifications its object receives as "Kind:OtherObject".
class ContactSpy : public engine::Behaviour
{
public:
    // Not owned, and null turns logging off. Several spies may share one log, which then keeps
    // their callbacks in one order.
    std::vector<std::string>* log = nullptr;
    std::vector<Collision> collisions;  // copies of what OnCollisionEnter saw
    // Called after the entry is logged, so a handler that destroys or deactivates the object does
    // not lose the record.
    std::function<void(const std::string&)> onEvent;

    void OnTriggerEnter(Collider& other) override { Record("TriggerEnter", other); }
    void OnTriggerStay(Collider& other) override { Record("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { Record("TriggerExit", other); }
    void OnCollisionEnter(const Collision& collision) override
    {
        // Copied because the reference is only good for the callback, while the tests read the
        // contacts after the run.
        collisions.push_back(collision);
        Record("CollisionEnter", *collision.collider);
    }
    void OnCollisionStay(const Collision& collision) override { Record("CollisionStay", *collision.collider); }
    void OnCollisionExit(const Collision& collision) override { Record("CollisionExit", *collision.collider); }

private:
    void Record(const char* kind, const Collider& other)
    {
        const std::string entry = std::string(kind) + ":" + other.GetSceneObject()->GetName();
        // The log entry names the receiver first, as in "Volume TriggerEnter:Ball"; onEvent gets
        // only "TriggerEnter:Ball".
        if (log) log->push_back(GetSceneObject()->GetName() + " " + entry);
        if (onEvent) onEvent(entry);
    }
};

// The log must outlive the spy, which keeps a pointer to it. The spy is returned so that a test
// can set a handler or read its collisions.
ContactSpy* Spy(SceneObject* object, std::vector<std::string>& log)
{
    auto* spy = object->AddComponent<ContactSpy>();
    spy->log = &log;
    return spy;
}

// Collapses runs of the same entry into "entry xN" so that sequences read at a glance.
std::vector<std::string> Runs(const std::vector<std::string>& entries)
{
    // The entries A, A, B become "A x2", "B". Only neighbours are merged, so A, B, A stays three
    // runs and the order of events is kept.
    std::vector<std::string> runs;
    std::string last;
    int count = 0;
    // Does nothing while count is 0, so empty input gives an empty result and the first entry does
    // not push a blank run before it.
    const auto flush = [&] {
        if (count) runs.push_back(count == 1 ? last : last + " x" + std::to_string(count));
    };
    for (const std::string& entry : entries) {
        if (entry == last) {
            ++count;
            continue;
        }
        flush();
        last = entry;
        count = 1;
    }
    // The last run has no different entry after it to flush it, so it is added here.
    flush();
    return runs;
}

class PhysicsEventsTest : public testing_support::EngineFixture
{
protected:
    std::vector<std::string> log;
};

TEST_F(PhysicsEventsTest, TriggerEntersStaysAndExitsAsABodyPassesThroughAVolume)
{
    SceneObject* volume = MakeBox("Volume", Vector3::Zero(), Vector3(2, 2, 2), 0, true)->GetSceneObject();
    engine::SphereCollider* ball = MakeSphere("Ball", Vector3(-3, 0, 0), 0.5f);
    Rigidbody* body = AddBody(ball);
    body->useGravity = false;
    body->SetVelocity(Vector3(5, 0, 0));  // 0.1 m per step: inside for x in (-1.5, 1.5), 30 steps
    Spy(volume, log);
    RunFrames(100, Step);

    std::vector<std::string> volumeSide, ballSide;
    // Sorts by receiver: rfind with position 0 matches only at the start, so an entry that names
    // the volume as the other object does not count as its own.
    for (const std::string& entry : log)
        (entry.rfind("Volume", 0) == 0 ? volumeSide : ballSide).push_back(entry);
    const auto runs = Runs(volumeSide);
    // Exactly three runs means one enter, one unbroken series of stays and one exit, in that
    // order.
    ASSERT_EQ(runs.size(), 3u) << ::testing::PrintToString(runs);
    EXPECT_EQ(runs[0], "Volume TriggerEnter:Ball");
    EXPECT_EQ(runs[1].rfind("Volume TriggerStay:Ball x", 0), 0u);
    // Reads the number after " x". Of the 30 steps inside, the first gives the enter instead of a
    // stay, and the tolerance covers where the steps fall at the edges.
    EXPECT_NEAR(std::stoi(runs[1].substr(runs[1].find(" x") + 2)), 28, 2);
    EXPECT_EQ(runs[2], "Volume TriggerExit:Ball");
    // 100 steps of 0.1 m from x = -3 end at 7, so the ball lost no speed on the way through.
    EXPECT_NEAR(ball->GetTransform()->GetPosition().x, 7.0f, 1e-3f) << "a trigger does not stop the body";
}

// A mover walked through a static trigger by its transform or Move, each step, or parked inside it.
struct MoverCase
{
    const char* name;
    // True builds a character controller moved with Move; false builds a kinematic capsule moved
    // by its transform.
    bool controller;
    bool moving;
    int stays;  // TriggerStay notifications over the 20 steps after the enter
};

class TriggerMovers : public PhysicsEventsTest, public ::testing::WithParamInterface<MoverCase>
{};

TEST_P(TriggerMovers, MovingKinematicBodiesAndControllersStayEveryStepAndRestingBodiesDoNot)
{
    const MoverCase& c = GetParam();
    SceneObject* volume = MakeBox("Volume", Vector3::Zero(), Vector3(6, 4, 6), 0, true)->GetSceneObject();
    // The volume spans x = -3 to 3. Twenty moves of 0.1 m take the mover from -1.5 to 0.5, so it
    // does not leave and each step can bring a stay.
    SceneObject* mover = MakeObject("Mover", Vector3(-1.5f, 0, 0));
    engine::CharacterController* controller = nullptr;
    if (c.controller) {
        controller = mover->AddComponent<engine::CharacterController>();
        controller->radius = 0.4f;
        controller->height = 1.8f;
    } else {
        mover->AddComponent<engine::CapsuleCollider>();
        AddBody(mover->GetComponent<engine::CapsuleCollider>())->isKinematic = true;
    }
    Spy(volume, log);
    RunFrames(1, Step);
    // The first frame brings the enter; clearing the log leaves just the 20 counted steps.
    log.clear();
    for (int i = 0; i < 20; ++i) {
        if (c.moving) {
            const Vector3 step(0.1f, 0, 0);
            if (controller)
                controller->Move(step);
            else
                mover->GetTransform()->SetPosition(mover->GetTransform()->GetPosition() + step);
        }
        RunFrames(1, Step);
    }
    // A moving mover must give one stay per step, while a kinematic body left at rest gives none
    // even though it still overlaps.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Volume TriggerStay:Mover"), c.stays)
        << ::testing::PrintToString(Runs(log));
}

INSTANTIATE_TEST_SUITE_P(Cases, TriggerMovers,
                         ::testing::Values(MoverCase{"MovingKinematicBody", false, true, 20},
                                           MoverCase{"RestingKinematicBody", false, false, 0},
                                           MoverCase{"MovingController", true, true, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsEventsTest, AStillBodyPutOnALayerThatMeetsATriggerEntersIt)
{
    // Layers 4 and 0 must not meet, so the walker can sit inside the zone for ten frames
    // unnoticed.
    engine::Physics::IgnoreLayerCollision(4, 0);
    std::vector<std::string> log;
    Spy(MakeBox("Zone", Vector3::Zero(), Vector3(4, 4, 4), 0, true)->GetSceneObject(), log);
    SceneObject* walker = MakeSphere("Walker", Vector3::Zero(), 0.5f, 4)->GetSceneObject();
    walker->AddComponent<Rigidbody>()->isKinematic = true;
    RunFrames(10, Step);
    ASSERT_TRUE(log.empty());
    walker->SetLayer(0);  // it does not move: only the layer tells the world
    RunFrames(1, Step);
    // Comparing the whole log also proves that no second entry came with the enter.
    EXPECT_EQ(log, std::vector<std::string>{"Zone TriggerEnter:Walker"});
}

TEST_F(PhysicsEventsTest, BothSidesHearOfTheTrigger)
{
    SceneObject* volume = MakeBox("Volume", Vector3::Zero(), Vector3(2, 2, 2), 0, true)->GetSceneObject();
    // The ball's edge is at x = -1.1, 0.1 m short of the volume's face, so the first frame must be
    // silent.
    engine::SphereCollider* ball = MakeSphere("Ball", Vector3(-1.6f, 0, 0), 0.5f);
    AddBody(ball)->isKinematic = true;
    Spy(volume, log);
    Spy(ball->GetSceneObject(), log);
    RunFrames(1, Step);
    EXPECT_TRUE(log.empty());
    ball->GetTransform()->SetPosition(Vector3(-1.0f, 0, 0));
    RunFrames(1, Step);
    ASSERT_EQ(log.size(), 2u);
    // Searched for rather than indexed, because the test does not fix which side is told first.
    EXPECT_NE(std::find(log.begin(), log.end(), "Volume TriggerEnter:Ball"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "Ball TriggerEnter:Volume"), log.end());
}

TEST_F(PhysicsEventsTest, CollisionEnterCarriesTheContactPointAndTheImpactSpeed)
{
    SceneObject* floor = MakeFloor()->GetSceneObject();
    engine::BoxCollider* crate = MakeBox("Crate", Vector3(0, 2, 0), Vector3(1, 1, 1));
    AddBody(crate);
    ContactSpy* crateSpy = Spy(crate->GetSceneObject(), log);
    ContactSpy* floorSpy = Spy(floor, log);
    RunFor(1.5f, Step);

    // A crate that comes to rest must report one enter, not a new one for each step it lies there.
    ASSERT_EQ(crateSpy->collisions.size(), 1u) << ::testing::PrintToString(Runs(log));
    const Collision& hit = crateSpy->collisions.front();
    EXPECT_EQ(hit.collider->GetSceneObject(), floor);
    // The floor has a collider but no body, so there is none to report.
    EXPECT_EQ(hit.rigidbody, nullptr);
    ASSERT_FALSE(hit.contacts.empty());
    for (const engine::ContactPoint& contact : hit.contacts) {
        EXPECT_NEAR(contact.point.y, 0.0f, 0.05f);
        // Half the crate's width is 0.5, with a little slack for sliding or tilting on impact.
        EXPECT_LE(std::fabs(contact.point.x), 0.55f);
        EXPECT_NEAR(contact.normal.y, 1.0f, 1e-3f) << "points from the floor toward the crate";
        EXPECT_EQ(contact.thisCollider, crate);
    }
    // Fallen 1.5 m: about 5.4 m/s, the floor's velocity minus the crate's points up.
    EXPECT_NEAR(hit.relativeVelocity.y, 5.4f, 0.3f);

    ASSERT_EQ(floorSpy->collisions.size(), 1u);
    EXPECT_EQ(floorSpy->collisions.front().collider, crate);
    // The floor's report mirrors the crate's: the normal and the relative velocity both change
    // sign with the receiver.
    EXPECT_NEAR(floorSpy->collisions.front().contacts.front().normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(floorSpy->collisions.front().relativeVelocity.y, -5.4f, 0.3f);

    EXPECT_EQ(std::count(log.begin(), log.end(), "Crate CollisionExit:Floor"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Crate CollisionEnter:Floor"), 1);
}

TEST_F(PhysicsEventsTest, ChildColliderNotifiesItsObjectAndTheBodysObject)
{
    MakeFloor();
    SceneObject* root = MakeObject("Bot", Vector3(0, 1, 0));
    // The body sits on the root and the only collider on the child, so the child's contact must be
    // passed up to the body's object as well.
    root->AddComponent<Rigidbody>();
    SceneObject* foot = SceneObject::Create("Foot");
    foot->GetTransform()->SetParent(root->GetTransform(), false);
    foot->AddComponent<engine::BoxCollider>()->size = Vector3(0.5f, 0.5f, 0.5f);
    Spy(root, log);
    Spy(foot, log);
    RunFor(1.0f, Step);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Bot CollisionEnter:Floor"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Foot CollisionEnter:Floor"), 1);
}

TEST_F(PhysicsEventsTest, StaticCollidersNeverNotifyEachOther)
{
    SceneObject* volume = MakeBox("Volume", Vector3::Zero(), Vector3(2, 2, 2), 0, true)->GetSceneObject();
    // It overlaps the volume from the start, but neither object has a Rigidbody, so no pair is
    // reported.
    MakeBox("Wall", Vector3::Zero(), Vector3(1, 1, 1));
    Spy(volume, log);
    RunFrames(5, Step);
    EXPECT_TRUE(log.empty()) << ::testing::PrintToString(log);
}

TEST_F(PhysicsEventsTest, NotificationsStopForDeactivatedAndDestroyedObjects)
{
    SceneObject* volume = MakeBox("Volume", Vector3::Zero(), Vector3(4, 4, 4), 0, true)->GetSceneObject();
    SceneObject* hider = MakeSphere("Hider", Vector3(-1, 0, 0), 0.3f)->GetSceneObject();
    hider->AddComponent<Rigidbody>()->isKinematic = true;
    SceneObject* doomed = MakeSphere("Doomed", Vector3(1, 0, 0), 0.3f)->GetSceneObject();
    doomed->AddComponent<Rigidbody>()->isKinematic = true;
    Spy(volume, log);
    // The object switches itself off inside its own callback, while notifications are still being
    // delivered.
    Spy(hider, log)->onEvent = [hider](const std::string&) { hider->SetActive(false); };
    Spy(doomed, log)->onEvent = [doomed](const std::string&) { engine::Destroy(doomed); };
    RunFrames(10, Step);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Hider TriggerEnter:Volume"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Doomed TriggerEnter:Volume"), 1);
    for (const std::string& entry : log) {
        EXPECT_EQ(entry.find("Stay:Hider"), std::string::npos) << entry;
        EXPECT_EQ(entry.find("Stay:Doomed"), std::string::npos) << entry;
        // Covers the volume's entries as well: losing an object this way must not be reported as
        // an exit to either side.
        EXPECT_EQ(entry.find("Exit"), std::string::npos) << entry;
    }
}

TEST_F(PhysicsEventsTest, DisabledBehavioursStillHearOfContacts)
{
    SceneObject* volume = MakeBox("Volume", Vector3::Zero(), Vector3(2, 2, 2), 0, true)->GetSceneObject();
    SceneObject* ball = MakeSphere("Ball", Vector3::Zero(), 0.3f)->GetSceneObject();
    ball->AddComponent<Rigidbody>()->isKinematic = true;
    // Disables only the spy component; its object and collider stay active.
    Spy(volume, log)->SetEnabled(false);
    RunFrames(1, Step);
    EXPECT_EQ(log, std::vector<std::string>{"Volume TriggerEnter:Ball"});
}

TEST_F(PhysicsEventsTest, TriggeringGrenadeTurnsSolidAndLands)
{
    // Thrown as a trigger it passes through a wall; once solid it rests on the floor.
    MakeFloor();
    MakeBox("Wall", Vector3(0, 1, 2), Vector3(4, 2, 0.2f));
    SceneObject* grenade = MakeObject("Grenade", Vector3(0, 1, 0));
    auto* capsule = grenade->AddComponent<engine::CapsuleCollider>();
    capsule->radius = 0.1f;
    capsule->height = 0.3f;
    capsule->isTrigger = true;
    Rigidbody* body = grenade->AddComponent<Rigidbody>();
    // In 0.4 s it covers 3.2 m, passing the wall at z = 2. Its height peaks near 1.2, under the
    // wall's top at 2, so it goes through and not over.
    body->SetVelocity(Vector3(0, 2, 8));
    Spy(grenade, log);
    RunFor(0.4f, Step);
    EXPECT_GT(grenade->GetTransform()->GetPosition().z, 2.5f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Grenade TriggerEnter:Wall"), 1);
    // Switched in mid-air beyond the wall, so the floor is the first thing it meets as a solid.
    capsule->isTrigger = false;
    RunFor(2.0f, Step);
    // Lying on its side puts the centre at the radius, 0.1, and standing on end at 0.15; the
    // tolerance accepts both.
    EXPECT_NEAR(grenade->GetTransform()->GetPosition().y, 0.1f, 0.1f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Grenade CollisionEnter:Floor"), 1);
}

}  // namespace
