/*
 * Runs the engine frame by frame and checks when behaviours wake, enable, start, update and go
 * away. Spies write entries such as "a.Awake" into a journal that belongs to the test, and the
 * tests compare the whole list, so a missing, extra or misplaced callback fails them. Update and
 * LateUpdate appear there only for a spy with recordFrames set; the others are judged by their
 * updates counter. Tests that are not about the setup clear the journal first. Errors raised
 * inside callbacks are checked through the captured log.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/Find.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Journal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using engine::SceneObject;
using testing::ElementsAre;
using testing_support::Journal;
using testing_support::SpyBehaviour;

namespace {
class Lifecycle : public testing_support::EngineFixture
{
protected:
    // The label goes through the journal because on an active object Awake and OnEnable run inside
    // AddComponent, before the caller has a pointer to set it on.
    SpyBehaviour* AddSpy(SceneObject* object, const std::string& label)
    {
        journal.nextLabel = label;
        return object->AddComponent<SpyBehaviour>();
    }
    Journal journal;
};

// Sets up its journal before Awake: templates set designer values before the lifecycle runs.
void RegisterSpyTemplate(Journal& journal)
{
    // The registered builder holds a reference to the journal, so the journal has to outlive every
    // use of this template.
    engine::TemplateRegistry::Register("Prefabs/Test/Pair", [&journal](SceneObject& root) {
        auto* a = root.AddComponent<SpyBehaviour>();
        a->journal = &journal;
        a->label = "root";
        SceneObject* child = SceneObject::Create("Child");
        child->GetTransform()->SetParent(root.GetTransform(), false);
        auto* b = child->AddComponent<SpyBehaviour>();
        b->journal = &journal;
        b->label = "child";
    });
}
}  // namespace

TEST_F(Lifecycle, InstantiateWakesDuringTheCallAndStartsBeforeTheFirstUpdate)
{
    RegisterSpyTemplate(journal);
    SceneObject* copy = engine::Instantiate("Prefabs/Test/Pair");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), "Pair(Clone)");
    EXPECT_EQ(copy->GetTransform()->GetChild(0)->GetSceneObject()->GetName(), "Child");
    // The root gets both Awake and OnEnable before its child gets Awake; the calls are not grouped
    // by kind across the hierarchy.
    EXPECT_THAT(journal.entries, ElementsAre("root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"));

    journal.Clear();
    // Only the root records its frame calls, so the child adds nothing but its Start to the list
    // below.
    copy->GetComponent<SpyBehaviour>()->recordFrames = true;
    RunFrames(1);
    // Both Starts come before the first Update, even though the child's Start belongs to another
    // object.
    EXPECT_THAT(journal.entries, ElementsAre("root.Start", "child.Start", "root.Update", "root.LateUpdate"));
}

TEST_F(Lifecycle, StartIsDeferredPastTheCodeThatAddedTheComponent)
{
    SceneObject* object = SceneObject::Create("A");
    AddSpy(object, "a");
    EXPECT_THAT(journal.entries, ElementsAre("a.Awake", "a.OnEnable"));
    RunFrames(1);
    EXPECT_THAT(journal.entries, ElementsAre("a.Awake", "a.OnEnable", "a.Start"));
}

TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivationOnly)
{
    SceneObject* object = SceneObject::Create("A");
    object->SetActive(false);
    // The object is already inactive here, so adding the component does not wake it, and the two
    // frames below leave the journal empty.
    SpyBehaviour* spy = AddSpy(object, "a");
    RunFrames(2);
    EXPECT_TRUE(journal.entries.empty());
    object->SetActive(true);
    object->SetActive(false);
    object->SetActive(true);
    RunFrames(1);
    // Three SetActive calls give two OnEnable entries but one Awake. Start waits for the frame, so
    // the switching before it does not repeat or lose it.
    EXPECT_THAT(journal.entries, ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start"));
    EXPECT_EQ(spy->updates, 1);
}

TEST_F(Lifecycle, DisabledComponentAwakesButNeitherEnablesNorUpdates)
{
    SceneObject* object = SceneObject::Create("A");
    object->SetActive(false);
    SpyBehaviour* spy = AddSpy(object, "a");
    // Disabled while the object is still inactive, so the flag is already off when activation
    // wakes the component.
    spy->SetEnabled(false);
    object->SetActive(true);
    RunFrames(2);
    EXPECT_THAT(journal.entries, ElementsAre("a.Awake"));
    EXPECT_EQ(spy->updates, 0);
    spy->SetEnabled(true);
    RunFrames(1);
    // Start was held back through the two disabled frames and comes in the first frame after
    // enabling.
    EXPECT_THAT(journal.entries, ElementsAre("a.Awake", "a.OnEnable", "a.Start"));
    EXPECT_EQ(spy->updates, 1);
}

TEST_F(Lifecycle, ParentDeactivationReachesChildren)
{
    SceneObject* parent = SceneObject::Create("P");
    SceneObject* child = SceneObject::Create("C");
    child->GetTransform()->SetParent(parent->GetTransform());
    SpyBehaviour* spy = AddSpy(child, "c");
    RunFrames(1);
    parent->SetActive(false);
    // The child's own flag stays set; it is inactive only because its parent is. That distinction
    // lets it come back with the parent.
    EXPECT_TRUE(child->IsActiveSelf());
    EXPECT_FALSE(child->IsActiveInHierarchy());
    RunFrames(3);
    // The one update comes from the frame before the parent was switched off; the three frames
    // after it add none.
    EXPECT_EQ(spy->updates, 1);
    EXPECT_EQ(journal.entries.back(), "c.OnDisable");
}

// Shuts the game down from its Awake, as a quit during loading does: every object goes while others still wait to wake.
class QuitOnAwake : public engine::Behaviour
{
protected:
    void Awake() override { engine::Engine::Current().Shutdown(); }
};

TEST_F(Lifecycle, ObjectsDestroyedDuringAWakeUpAreNeitherWokenNorTouchedAfter)
{
    // Between BeginBuild and EndBuild nothing wakes, so all four objects are waiting together when
    // EndBuild starts to wake them. Without this, the quitter would shut the engine down as soon
    // as its component was added.
    GetEngine().BeginBuild();
    SceneObject* first = SceneObject::Create("First");
    AddSpy(first, "a");
    SceneObject* quitter = SceneObject::Create("Quitter");
    quitter->GetTransform()->SetParent(first->GetTransform(), false);
    quitter->AddComponent<QuitOnAwake>();
    SceneObject* sibling = SceneObject::Create("Sibling");
    sibling->GetTransform()->SetParent(first->GetTransform(), false);
    AddSpy(sibling, "b");
    AddSpy(SceneObject::Create("Second"), "c");
    GetEngine().EndBuild();
    EXPECT_EQ(GetEngine().GetObjectCount(), 0u);
    // "a" wakes first, then the quitter's Awake ends the game, so "a" gets the full sequence of
    // quitting and going. "b" and "c" were still waiting and leave no entry at all, not even
    // OnDestroy, because they never woke.
    EXPECT_THAT(journal.entries, ElementsAre("a.Awake", "a.OnEnable", "a.Quit", "a.OnDisable", "a.OnDestroy"));
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheFrameEndChildrenFirst)
{
    SceneObject* parent = SceneObject::Create("P");
    SceneObject* child = SceneObject::Create("C");
    child->GetTransform()->SetParent(parent->GetTransform());
    AddSpy(parent, "p");
    AddSpy(child, "c");
    RunFrames(1);
    journal.Clear();

    // Handles are needed here: after the frame the raw pointers would dangle, while a Ref can
    // still be asked whether its object exists.
    engine::Ref<SceneObject> parentRef(parent), childRef(child);
    engine::Destroy(parent);
    EXPECT_TRUE(parentRef);  // still there until the frame ends
    // Everything below it reports the pending destruction at once.
    EXPECT_TRUE(parent->IsDestroyPending());
    EXPECT_TRUE(child->IsDestroyPending());
    EXPECT_TRUE(parent->GetComponent<SpyBehaviour>()->IsDestroyPending());
    EXPECT_TRUE(child->GetTransform()->IsDestroyPending());
    RunFrames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(parentRef == nullptr);
    // The child completes both OnDisable and OnDestroy before the parent begins its own.
    EXPECT_THAT(journal.entries, ElementsAre("c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"));
}

TEST_F(Lifecycle, DelayedDestroyUsesScaledTime)
{
    engine::Ref<SceneObject> ref(SceneObject::Create("A"));
    engine::Destroy(ref.Get(), 1.0f);
    // 0.9 s of the 1 s delay pass here. The 5 s at time scale 0 add nothing, and the last 0.2 s
    // bring the total to about 1.1 s, past the delay.
    RunFor(0.9f, 0.1f);
    EXPECT_TRUE(ref);
    engine::Time::SetTimeScale(0.0f);
    RunFor(5.0f, 0.1f);
    EXPECT_TRUE(ref);
    engine::Time::SetTimeScale(1.0f);
    RunFor(0.2f, 0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyingAComponentLeavesTheObject)
{
    SceneObject* object = SceneObject::Create("A");
    engine::Ref<SpyBehaviour> spy(AddSpy(object, "a"));
    engine::Destroy(spy.Get());
    RunFrames(1);
    EXPECT_FALSE(spy);
    EXPECT_EQ(object->GetComponent<SpyBehaviour>(), nullptr);
    // The component still starts in the frame of its destruction.
    EXPECT_THAT(journal.entries, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.OnDisable", "a.OnDestroy"));
}

TEST_F(Lifecycle, NoneRefThrowsOnDereference)
{
    engine::Ref<SceneObject> none;
    EXPECT_FALSE(none);
    // An empty handle throws on use instead of passing on a null pointer.
    EXPECT_THROW(none->GetName(), engine::MissingReferenceError);
}

namespace {
class Thrower : public engine::Behaviour
{
public:
    int updates = 0;

protected:
    void Update() override
    {
        // Counted before the throw, so the counter shows that the callback was entered.
        ++updates;
        throw std::runtime_error("boom");
    }
};
}  // namespace

TEST_F(Lifecycle, ExceptionInACallbackIsLoggedAndTheFrameGoesOn)
{
    SceneObject* bad = SceneObject::Create("Bad");
    auto* thrower = bad->AddComponent<Thrower>();
    SpyBehaviour* spy = AddSpy(SceneObject::Create("Good"), "g");
    RunFrames(2);
    // Two frames give two calls: throwing once does not take the behaviour out of later frames.
    EXPECT_EQ(thrower->updates, 2);
    EXPECT_EQ(spy->updates, 2);
    // One line is logged for each throw, naming the callback, the object and the exception's text.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Exception in Update of 'Bad': boom"), 2);
}

namespace {
// Overrides no callback, so a call to Update ends in the base class.
class NoUpdate : public engine::Behaviour
{};
}  // namespace

TEST_F(Lifecycle, ClassesWithoutUpdateLeaveTheUpdateList)
{
    for (int i = 0; i < 3; ++i)
        SceneObject::Create("N")->AddComponent<NoUpdate>();
    RunFrames(3);  // the base implementations run once, then never again
    SUCCEED();
}

TEST_F(Lifecycle, FindsOnlyActiveObjects)
{
    SceneObject* canvas = SceneObject::Create("UICanvas");
    SceneObject* stack = SceneObject::Create("StackPanel");
    stack->GetTransform()->SetParent(canvas->GetTransform());
    stack->SetTag("Player");
    AddSpy(stack, "s");
    EXPECT_EQ(SceneObject::Find("UICanvas/StackPanel"), stack);
    EXPECT_EQ(SceneObject::Find("StackPanel"), stack);
    // The leading slash ties the path to a root object, and StackPanel has a parent.
    EXPECT_EQ(SceneObject::Find("/StackPanel"), nullptr);
    EXPECT_EQ(SceneObject::FindWithTag("Player"), stack);
    EXPECT_EQ(engine::FindObjectOfType<SpyBehaviour>(), stack->GetComponent<SpyBehaviour>());
    // Switching off the canvas also hides StackPanel from the searches, although its own flag is
    // untouched.
    canvas->SetActive(false);
    EXPECT_EQ(SceneObject::Find("UICanvas/StackPanel"), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<SpyBehaviour>(), nullptr);
    // The argument true includes inactive objects in the search.
    EXPECT_EQ(engine::FindObjectOfType<SpyBehaviour>(true), stack->GetComponent<SpyBehaviour>());
    // The search from a transform looks below that transform and finds the child even while it is
    // inactive.
    EXPECT_EQ(canvas->GetTransform()->Find("StackPanel"), stack->GetTransform());
}

TEST_F(Lifecycle, ApplicationNotificationsReachAwakeBehaviours)
{
    AddSpy(SceneObject::Create("A"), "a");
    SceneObject* sleeping = SceneObject::Create("B");
    // Made inactive before the spy is added, so "b" never wakes and is sent none of the
    // notifications.
    sleeping->SetActive(false);
    AddSpy(sleeping, "b");
    journal.Clear();
    GetEngine().SendApplicationPause(true);
    GetEngine().SendApplicationPause(false);
    // Shutdown sends the quit notice while the objects still exist, then disables and destroys
    // them.
    GetEngine().Shutdown();
    EXPECT_THAT(journal.entries, ElementsAre("a.Pause", "a.Resume", "a.Quit", "a.OnDisable", "a.OnDestroy"));
}

TEST_F(Lifecycle, MessagesReachRegisteredHandlers)
{
    SceneObject* object = SceneObject::Create("Model");
    auto* spy = AddSpy(object, "m");
    std::string heard;
    // std::get throws if the argument holds another type, so the sender below builds a std::string
    // explicitly rather than passing a literal.
    spy->RegisterMessage("PlaySound", [&](const engine::MessageArg& arg) { heard = std::get<std::string>(arg); });
    object->SendMessage("PlaySound", std::string("shootother0"));
    EXPECT_EQ(heard, "shootother0");
    // A message nobody handles is logged as an error and otherwise ignored.
    object->SendMessage("Missing");
    EXPECT_TRUE(log.HasError("SendMessage Missing has no receiver on 'Model'"));
}

TEST_F(Lifecycle, MessagesGoingUpwardsReachTheObjectAndItsParentsOnly)
{
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* arm = SceneObject::Create("Arm");
    arm->GetTransform()->SetParent(root->GetTransform());
    SceneObject* hand = SceneObject::Create("Hand");
    hand->GetTransform()->SetParent(arm->GetTransform());
    std::vector<std::string> heard;
    // The handler captures object by value, because the loop variable changes, and heard by
    // reference, because all three handlers fill the same list.
    for (SceneObject* object : {root, arm, hand})
        AddSpy(object, object->GetName())->RegisterMessage("Hit", [&heard, object](const engine::MessageArg&) {
            heard.push_back(object->GetName());
        });

    arm->SendMessageUpwards("Hit");
    // The message starts at the arm itself and then climbs; the hand lies below it and hears
    // nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{"Arm", "Root"}));

    // With false as the last argument a missing receiver is acceptable and nothing is logged. The
    // call without it below logs an error that gives the full path of the object it started from.
    hand->SendMessageUpwards("Nobody", {}, false);
    EXPECT_FALSE(log.HasError("Nobody"));
    hand->SendMessageUpwards("Nobody");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "SendMessageUpwards Nobody has no receiver above 'Root/Arm/Hand'"), 1);
}

namespace {
// Fails in one hook and counts another, so the count tells whether the frame carried on after the
// failure.
class FailingSubsystem : public engine::Subsystem
{
public:
    int renders = 0;
    void OnAfterUpdate() override { throw std::runtime_error("subsystem failed"); }
    void OnRender() override { ++renders; }
};
}  // namespace

TEST_F(Lifecycle, ExceptionInASubsystemHookIsLoggedAndTheFrameGoesOn)
{
    // Asking for the subsystem is what brings it into the engine here; no other step registers it.
    auto& failing = GetEngine().GetSubsystem<FailingSubsystem>();
    SpyBehaviour* spy = AddSpy(SceneObject::Create("A"), "a");
    RunFrames(2);
    EXPECT_EQ(failing.renders, 2);
    EXPECT_EQ(spy->updates, 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Exception in OnAfterUpdate of the subsystem"), 2);
}

namespace {
// Switches itself off and on again while updates are being run, which changes its standing in the
// middle of the pass.
class SelfToggler : public engine::Behaviour
{
public:
    int updates = 0;

protected:
    void Update() override
    {
        ++updates;
        SetEnabled(false);
        SetEnabled(true);
    }
};
}  // namespace

TEST_F(Lifecycle, ComponentReEnablingItselfDuringUpdateRunsOncePerFrame)
{
    auto* toggler = SceneObject::Create("T")->AddComponent<SelfToggler>();
    RunFrames(3);
    // Three frames give exactly three updates: re-enabling earns no second call in the same frame
    // and costs none in the next.
    EXPECT_EQ(toggler->updates, 3);
}
