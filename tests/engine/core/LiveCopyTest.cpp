/*
 * Checks copying of objects that already exist, together with the prototypes kept for templates.
 * MakeRow builds a small hierarchy whose Holder carries plain values and handles of several kinds.
 * The tests copy it and check that handles to something inside the hierarchy now lead to its
 * counterpart in the copy, while handles to something outside still lead to the same object. Other
 * tests cover where a copy is placed, when it wakes, copies made while another copy is in
 * progress, and a copy that has to fail as a whole.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/Find.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Journal.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;
using testing::ElementsAre;
using testing_support::Journal;
using testing_support::SpyBehaviour;

namespace {

// A plain game behaviour: values, handles inside and outside its hierarchy, and a list of handles.
class Holder : public engine::Behaviour
{
public:
    int count = 0;
    std::string title;
    Ref<SceneObject> inner;
    Ref<Transform> innerTransform;
    Ref<SceneObject> outer;
    std::vector<Ref<engine::Component>> list;
    // A handle captured in a function object is harder to reach than a plain field, yet it has to
    // be redirected in a copy like the others.
    std::function<int()> reader;
};

// Owns something it cannot share: copying one must fail the whole call.
class Owner : public engine::Behaviour
{
public:
    // A unique_ptr member removes the class's copy constructor, which is what makes this component
    // impossible to copy.
    std::unique_ptr<int> resource = std::make_unique<int>(1);
};

// Copies an object the test names when it wakes.
class CopierOnAwake : public engine::Behaviour
{
public:
    // Static, so the test can choose the source and read the result without access to the
    // behaviour instance that does the copying.
    static inline SceneObject* source = nullptr;
    static inline SceneObject* made = nullptr;

protected:
    void Awake() override { made = engine::Instantiate(source); }
};

class LiveCopy : public testing_support::EngineFixture
{
protected:
    // Root "Row" (tag, layer, Holder) with children "Icon" (inactive) and "Label" (with a grandchild "Shadow").
    SceneObject* MakeRow()
    {
        SceneObject* row = SceneObject::Create("Row");
        row->SetTag("Player");
        row->SetLayer(5);
        SceneObject* icon = Child(row, "Icon");
        icon->SetActive(false);
        SceneObject* label = Child(row, "Label");
        Child(label, "Shadow")->GetTransform()->SetLocalPosition({1, 2, 3});
        auto* holder = row->AddComponent<Holder>();
        holder->count = 7;
        holder->title = "seven";
        holder->inner = label;
        holder->innerTransform = label->GetTransform()->GetChild(0);
        holder->outer = outside;
        // The list holds handles of the base type: one to a transform on the inactive child, one
        // to this very component.
        holder->list = {Ref<engine::Component>(icon->GetTransform()), Ref<engine::Component>(holder)};
        // Captured by value, so the function owns its handle and returns 0 if the label is gone.
        const Ref<SceneObject> captured(label);
        holder->reader = [captured] { return captured ? captured->GetInstanceID() : 0; };
        return row;
    }
    static SceneObject* Child(SceneObject* parent, const char* name)
    {
        SceneObject* child = SceneObject::Create(name);
        child->GetTransform()->SetParent(parent->GetTransform(), false);
        return child;
    }
    static SceneObject* ChildOf(SceneObject* object, int index)
    {
        return object->GetTransform()->GetChild(index)->GetSceneObject();
    }

    // Member initialisers run after the base fixture's constructor but before SetUp, so the engine
    // has to be usable as soon as EngineFixture is constructed.
    SceneObject* outside = SceneObject::Create("Outside");
    // This name hides the log inherited from the fixture; the tests of this class read this
    // capture.
    testing_support::LogCapture log;
};

}  // namespace

TEST_F(LiveCopy, CopiesTheHierarchyWithNamesFlagsPosesAndValues)
{
    SceneObject* row = MakeRow();
    row->GetTransform()->SetLocalScale({2, 2, 2});
    SceneObject* copy = engine::Instantiate(row);
    ASSERT_NE(copy, nullptr);
    // The suffix goes on the copied root only; the children below keep their plain names.
    EXPECT_EQ(copy->GetName(), "Row(Clone)");
    EXPECT_EQ(copy->GetTag(), "Player");
    EXPECT_EQ(copy->GetLayer(), 5);
    ASSERT_EQ(copy->GetTransform()->GetChildCount(), 2);
    EXPECT_EQ(ChildOf(copy, 0)->GetName(), "Icon");
    // The child's own inactive flag is copied, so it does not become active along with the rest of
    // the copy.
    EXPECT_FALSE(ChildOf(copy, 0)->IsActiveSelf());
    EXPECT_TRUE(ChildOf(copy, 1)->IsActiveInHierarchy());
    EXPECT_EQ(ChildOf(ChildOf(copy, 1), 0)->GetName(), "Shadow");
    EXPECT_EQ(ChildOf(ChildOf(copy, 1), 0)->GetTransform()->GetLocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(copy->GetTransform()->GetLocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(copy->GetTransform()->GetParent(), nullptr);
    auto* holder = copy->GetComponent<Holder>();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->count, 7);
    EXPECT_EQ(holder->title, "seven");
    // The original is untouched.
    EXPECT_EQ(row->GetName(), "Row");
    EXPECT_EQ(row->GetTransform()->GetChildCount(), 2);
}

TEST_F(LiveCopy, HandlesInsideTheCopyPointAtTheCopiesAndOutsideOnesAreKept)
{
    SceneObject* row = MakeRow();
    SceneObject* copy = engine::Instantiate(row);
    ASSERT_NE(copy, nullptr);
    auto* holder = copy->GetComponent<Holder>();
    // Children keep their order in the copy: Icon is at 0 and Label at 1.
    SceneObject* label = ChildOf(copy, 1);
    EXPECT_EQ(holder->inner.Get(), label);
    EXPECT_EQ(holder->innerTransform.Get(), label->GetTransform()->GetChild(0));
    EXPECT_EQ(holder->outer.Get(), outside);
    ASSERT_EQ(holder->list.size(), 2u);
    EXPECT_EQ(holder->list[0].Get(), ChildOf(copy, 0)->GetTransform());
    // The component's handle to itself leads to the copied component, not back to the original.
    EXPECT_EQ(holder->list[1].Get(), holder);
    // Returns the id of the copied label, so the handle inside the captured state was redirected
    // too.
    EXPECT_EQ(holder->reader(), label->GetInstanceID());
    // The original's handles still point at the original's objects.
    auto* original = row->GetComponent<Holder>();
    EXPECT_EQ(original->inner.Get(), ChildOf(row, 1));
    EXPECT_EQ(original->reader(), ChildOf(row, 1)->GetInstanceID());
}

TEST_F(LiveCopy, PlacesTheCopyUnderAParentOrAtAWorldPose)
{
    SceneObject* parent = SceneObject::Create("Parent");
    parent->GetTransform()->SetPosition({10, 0, 0});
    SceneObject* original = Child(parent, "Item");
    // Local x of 1 under a parent at x 10 puts the original at world x 11, so the checks below can
    // tell a kept local pose from a kept world pose.
    original->GetTransform()->SetLocalPosition({1, 0, 0});

    SceneObject* sibling = engine::Instantiate(original, parent->GetTransform());
    EXPECT_EQ(sibling->GetTransform()->GetParent(), parent->GetTransform());
    EXPECT_EQ(sibling->GetTransform()->GetSiblingIndex(), 1);
    // Given a parent and no pose, the copy keeps the original's local position.
    EXPECT_EQ(sibling->GetTransform()->GetLocalPosition(), Vector3(1, 0, 0));

    SceneObject* loose = engine::Instantiate(original);
    EXPECT_EQ(loose->GetTransform()->GetParent(), nullptr);
    // Without a parent the copy keeps the world position instead: 10 + 1 = 11.
    EXPECT_EQ(loose->GetTransform()->GetPosition(), Vector3(11, 0, 0));

    const auto turn = engine::Quaternion::Euler(0, 90, 0);
    SceneObject* placed = engine::Instantiate(original, Vector3(0, 5, 0), turn, parent->GetTransform());
    EXPECT_EQ(placed->GetTransform()->GetParent(), parent->GetTransform());
    // An explicit pose is taken in world space even when a parent is given; read as local, it
    // would have ended at x 10.
    EXPECT_EQ(placed->GetTransform()->GetPosition(), Vector3(0, 5, 0));
    EXPECT_EQ(placed->GetTransform()->GetRotation(), turn);
}

TEST_F(LiveCopy, TheCopyWakesDuringTheCallAndStartsBeforeItsFirstUpdate)
{
    Journal journal;
    SceneObject* original = SceneObject::Create("A");
    journal.nextLabel = "a";
    original->AddComponent<SpyBehaviour>();
    SceneObject* child = Child(original, "B");
    journal.nextLabel = "b";
    // The original is active, so this spy wakes and enables first and is switched off afterwards.
    // Those entries are cleared below; what matters is that the copy inherits the disabled flag.
    child->AddComponent<SpyBehaviour>()->SetEnabled(false);
    // Lets the original start now, so that its Start cannot turn up among the entries checked for
    // the copy.
    RunFrames(1);
    journal.Clear();

    SceneObject* copy = engine::Instantiate(original);
    // The copies write under the labels of their originals. The disabled one wakes but is not
    // enabled.
    EXPECT_THAT(journal.entries, ElementsAre("a.Awake", "a.OnEnable", "b.Awake"));
    journal.Clear();
    EXPECT_FALSE(ChildOf(copy, 0)->GetComponent<SpyBehaviour>()->IsEnabled());
    // Set on the copy alone, so the original's updates stay out of the journal.
    copy->GetComponent<SpyBehaviour>()->recordFrames = true;
    RunFrames(1);
    ASSERT_FALSE(journal.entries.empty());
    EXPECT_EQ(journal.entries.front(), "a.Start");
    EXPECT_THAT(journal.entries, testing::Contains("a.Update"));
}

TEST_F(LiveCopy, TheComponentFormReturnsTheCopysComponent)
{
    SceneObject* row = MakeRow();
    // Passing a component copies its whole object and returns the matching component of the copy.
    Holder* copy = engine::Instantiate(row->GetComponent<Holder>(), outside->GetTransform());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, row->GetComponent<Holder>());
    EXPECT_EQ(copy->GetSceneObject()->GetTransform()->GetParent(), outside->GetTransform());
    EXPECT_EQ(copy->list[1].Get(), copy);
}

TEST_F(LiveCopy, AnUncopiableComponentFailsTheWholeCallNamingIt)
{
    SceneObject* row = MakeRow();
    // Placed two levels down, so the failure appears only below the root and the logged path has
    // to name the spot: Row/Label/Owner.
    Child(ChildOf(row, 1), "Owner")->AddComponent<Owner>();
    // Counted after the setup. The same count afterwards, with no frame run in between, shows that
    // no partly built copy remains.
    const std::size_t before = GetEngine().GetObjectCount();
    EXPECT_EQ(engine::Instantiate(row), nullptr);
    EXPECT_TRUE(log.HasError("Owner"));
    EXPECT_TRUE(log.HasError("Row/Label/Owner"));
    EXPECT_EQ(GetEngine().GetObjectCount(), before);
}

TEST_F(LiveCopy, ACopyMadeInTheAwakeOfAnotherCopy)
{
    CopierOnAwake::source = MakeRow();
    SceneObject* host = SceneObject::Create("Host");
    host->AddComponent<CopierOnAwake>();
    // Adding the component above already woke it and made one copy. Clearing the result ensures
    // that the value checked below comes from the Awake of the host's copy.
    CopierOnAwake::made = nullptr;
    SceneObject* hostCopy = engine::Instantiate(host);
    ASSERT_NE(hostCopy, nullptr);
    SceneObject* made = CopierOnAwake::made;
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetName(), "Row(Clone)");
    EXPECT_TRUE(made->IsActiveInHierarchy());
    // The inner copy resolves its handles among its own objects, even though the copy of the host
    // is still in progress around it.
    EXPECT_EQ(made->GetComponent<Holder>()->inner.Get(), ChildOf(made, 1));
    EXPECT_EQ(made->GetComponent<Holder>()->outer.Get(), outside);
}

TEST_F(LiveCopy, ACopyOfATemplateCopyInsideABuilderWakesWithTheOuterCopy)
{
    engine::TemplateRegistry::Register("Prefabs/Test/List", [](SceneObject& root) {
        SceneObject* first = Child(&root, "Entry");
        first->AddComponent<Holder>()->inner = first;
        // Copies an object inside the builder, before the list itself is awake; the new entry
        // becomes the second child of the root.
        engine::Instantiate(first, root.GetTransform());
    });
    SceneObject* list = engine::Instantiate("Prefabs/Test/List");
    ASSERT_EQ(list->GetTransform()->GetChildCount(), 2);
    SceneObject* second = ChildOf(list, 1);
    // The suffix comes from the copy made in the builder; instantiating the whole list adds none
    // to its children.
    EXPECT_EQ(second->GetName(), "Entry(Clone)");
    EXPECT_TRUE(second->IsActiveInHierarchy());
    // The first entry's handle pointed at itself, so the second entry's handle must point at the
    // second entry.
    EXPECT_EQ(second->GetComponent<Holder>()->inner.Get(), second);
}

TEST_F(LiveCopy, ATemplatesPrototypeIsReadWithoutWakingOrCopying)
{
    Journal journal;
    engine::TemplateRegistry::Register("Prefabs/Test/Spider", [](SceneObject& root) {
        root.AddComponent<Holder>()->count = 7;
        root.AddComponent<SpyBehaviour>();
    });
    const engine::Template* spider = engine::TemplateRegistry::Find("Prefabs/Test/Spider");
    const SceneObject* prototype = spider->GetPrototype();
    ASSERT_NE(prototype, nullptr);
    EXPECT_EQ(prototype->GetComponent<Holder>()->count, 7);
    // The prototype can be read like any object but is not active, so it does not wake and its spy
    // writes nothing.
    EXPECT_FALSE(prototype->IsActiveInHierarchy());
    EXPECT_TRUE(journal.entries.empty());
    // The prototype has a Holder, yet searches over the scene do not report it.
    EXPECT_TRUE(engine::FindObjectsOfType<Holder>().empty());

    RunFrames(2);
    // Running frames neither starts nor replaces the prototype; the same object is returned again.
    EXPECT_EQ(spider->GetPrototype(), prototype);
    EXPECT_TRUE(journal.entries.empty());

    // A template registered again reads as its new builder says.
    engine::TemplateRegistry::Register("Prefabs/Test/Spider",
                                       [](SceneObject& root) { root.AddComponent<Holder>()->count = 9; });
    // Reads 9 and not 7, so the prototype built earlier is not reused after registering again.
    EXPECT_EQ(engine::TemplateRegistry::Find("Prefabs/Test/Spider")->GetPrototype()->GetComponent<Holder>()->count, 9);
}
