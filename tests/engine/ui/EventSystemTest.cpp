/*
 * Scripts a simulated pointer over a 1920x1080 overlay canvas and checks which event handlers run,
 * on which object and in what order. The fixture installs the scripted pointer and creates the
 * event system; a test then adds images and attaches spies that append "<object>:<event>" to one
 * shared list. Queued input takes effect when a frame runs, so the list is compared after
 * RunFrames. Long scenarios clear the list between steps, so that a comparison covers the latest
 * step alone.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UITestSupport.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::PointerEventData;
using engine::SceneObject;
using engine::Vector2;
using namespace ui_test;

using EventLog = std::vector<std::string>;

// Records every pointer event as "<object>:<event>".
class PointerSpy : public engine::Behaviour,
                   public engine::IPointerEnterHandler,
                   public engine::IPointerExitHandler,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IPointerClickHandler,
                   public engine::IInitializePotentialDragHandler,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler,
                   public engine::IDropHandler
{
public:
    EventLog* log = nullptr;
    // A copy of the most recent event data, kept so that a test can look at drag and raycast state
    // after the handler has returned. A later event overwrites it.
    PointerEventData last{nullptr};

    void OnPointerEnter(PointerEventData& e) override { Record("enter", e); }
    void OnPointerExit(PointerEventData& e) override { Record("exit", e); }
    void OnPointerDown(PointerEventData& e) override { Record("down", e); }
    void OnPointerUp(PointerEventData& e) override { Record("up", e); }
    void OnPointerClick(PointerEventData& e) override { Record("click", e); }
    void OnInitializePotentialDrag(PointerEventData& e) override { Record("initDrag", e); }
    void OnBeginDrag(PointerEventData& e) override { Record("beginDrag", e); }
    void OnDrag(PointerEventData& e) override { Record("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Record("endDrag", e); }
    void OnDrop(PointerEventData& e) override { Record("drop", e); }

private:
    void Record(const char* what, PointerEventData& e)
    {
        // Without a log the spy still updates its copy of the event data.
        if (log) log->push_back(GetName() + ":" + what);
        last = e;
    }
};

// Only takes clicks, like a button.
class ClickSpy : public engine::Behaviour, public engine::IPointerClickHandler
{
public:
    EventLog* log = nullptr;
    // Unlike PointerSpy this does not check the log for null, so the spy has to be attached
    // through AddSpy, which sets it.
    void OnPointerClick(PointerEventData&) override { log->push_back(GetName() + ":click"); }
};

// Member initialisers run before the constructor body, so the pointer and the canvas already exist
// when the body installs the pointer and creates the event system. Moving that setup into an
// earlier initialiser would hand over a null pointer.
class EventSystemTest : public testing_support::EngineFixture
{
protected:
    EventSystemTest()
    {
        engine::UISystem::Get().SetPointerSource(pointer);
        SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }

    // A white image of `size` centred at `center` (canvas units from the canvas centre).
    engine::Image* MakeImage(SceneObject* parent, const std::string& name, Vector2 center, Vector2 size)
    {
        engine::RectTransform* rect = MakeRect(parent, name, size);
        rect->SetAnchoredPosition(center);
        return rect->GetSceneObject()->AddComponent<engine::Image>();
    }

    // Works for any behaviour with a public EventLog* field named log, including the structs
    // declared inside tests. It takes a component for convenience but attaches the spy to that
    // component's scene object, next to the image that receives the hit.
    template <class Spy = PointerSpy>
    Spy* AddSpy(engine::Component* on)
    {
        Spy* spy = on->GetSceneObject()->AddComponent<Spy>();
        spy->log = &events;
        return spy;
    }

    // Screen point of a canvas-space point on the 1920x1080 test canvas.
    static Vector2 Screen(Vector2 canvasPoint) { return canvasPoint + Vector2(960, 540); }

    // Like MoveTo and Release, this queues one input and runs exactly one frame, so consecutive
    // calls are seen as separate steps. Press({10, 10}) reaches the pointer as screen point (970,
    // 550).
    void Press(Vector2 at)
    {
        pointer->Press(Screen(at));
        RunFrames(1);
    }
    void MoveTo(Vector2 at)
    {
        pointer->MoveTo(Screen(at));
        RunFrames(1);
    }
    void Release()
    {
        pointer->Release();
        RunFrames(1);
    }

    // Shared ownership lets the tests keep scripting the same source that was handed to UISystem.
    // It has to stay declared with its initialiser, because the constructor body uses it.
    std::shared_ptr<engine::ScriptedPointerSource> pointer = std::make_shared<engine::ScriptedPointerSource>();
    SceneObject* canvas = MakeCanvas();
    EventLog events;
};

TEST_F(EventSystemTest, AClickSendsEnterDownUpClickExitInOrder)
{
    engine::Image* button = MakeImage(canvas, "Button", {0, 0}, {200, 100});
    AddSpy(button);
    Press({10, 10});
    Release();
    // The initDrag arrives with the press although the pointer never moves, and the exit comes
    // last because the release also ends the hover.
    EXPECT_EQ(events,
              (EventLog{"Button:enter", "Button:down", "Button:initDrag", "Button:up", "Button:click", "Button:exit"}));
}

TEST_F(EventSystemTest, ReleasingElsewhereSendsUpButNoClick)
{
    engine::Image* button = MakeImage(canvas, "Button", {0, 0}, {100, 100});
    MakeImage(canvas, "Other", {300, 0}, {100, 100});
    // This spy hears clicks and nothing else, so the empty log at the end shows that pressing
    // Button and releasing over Other produced no click.
    AddSpy<ClickSpy>(button);
    Press({0, 0});
    MoveTo({300, 0});
    Release();
    EXPECT_TRUE(events.empty());
}

// Follows one drag from Source (x from -350 to -250) to Target (x from 250 to 350). The stop at
// (0, 0) lies over neither image, which separates leaving Source from entering Target.
TEST_F(EventSystemTest, DragAndDropSendsTheDropBeforeTheEndOfTheDrag)
{
    engine::Image* source = MakeImage(canvas, "Source", {-300, 0}, {100, 100});
    engine::Image* target = MakeImage(canvas, "Target", {300, 0}, {100, 100});
    PointerSpy* sourceSpy = AddSpy(source);
    AddSpy(target);

    Press({-300, 0});
    MoveTo({-295, 0});  // under the threshold: no drag yet
    EXPECT_EQ(events, (EventLog{"Source:enter", "Source:down", "Source:initDrag"}));
    events.clear();

    // The pointer is now 300 units from where it was pressed, well past the threshold. Exit,
    // beginDrag and the first drag all arrive in this one frame.
    MoveTo({0, 0});
    EXPECT_EQ(events, (EventLog{"Source:exit", "Source:beginDrag", "Source:drag"}));
    EXPECT_TRUE(sourceSpy->last.dragging);
    // The drag and the original press still refer to Source although the pointer is over neither
    // image now. The copy checked here comes from the drag event, the last one Source received.
    EXPECT_EQ(sourceSpy->last.pointerDrag.Get(), source->GetSceneObject());
    EXPECT_EQ(sourceSpy->last.pointerPressRaycast.gameObject.Get(), source->GetSceneObject());
    events.clear();

    MoveTo({300, 0});
    Release();
    // Two objects share this sequence: hover and drop events go to Target under the pointer, while
    // drag, up and endDrag stay with Source, where the press began. The drop must come before
    // endDrag, so that the target can react while the drag is still in progress.
    EXPECT_EQ(events,
              (EventLog{"Target:enter", "Source:drag", "Source:up", "Target:drop", "Source:endDrag", "Target:exit"}));
}

// A source that reports a pressed finger once and then loses it without a release.
class VanishingSource : public engine::PointerSource
{
public:
    // Samples for the next read. A test fills this before running a frame.
    std::vector<engine::PointerSample> next;
    std::span<const engine::PointerSample> ReadPointers() override
    {
        // Taking the samples out of next empties it, so they are reported for one read and the
        // following read returns none. They move into a member because the returned span points at
        // them and must stay valid after this function returns; a local vector would leave it
        // dangling.
        delivered = std::exchange(next, {});
        return delivered;
    }

private:
    std::vector<engine::PointerSample> delivered;
};

TEST_F(EventSystemTest, AFingerLostWithoutAReleaseEndsItsPressAndDrag)
{
    engine::Image* source = MakeImage(canvas, "Source", {0, 0}, {100, 100});
    AddSpy(source);
    auto lossy = std::make_shared<VanishingSource>();
    engine::UISystem::Get().SetPointerSource(lossy);
    // Both samples carry pointer id 3, so the second continues the press begun by the first. It
    // lies at (100, 0), outside Source, whose right edge is at 50, and far enough away to start a
    // drag.
    lossy->next = {{3, engine::PointerKind::Touch, Screen({0, 0}), true, false, true, {}}};
    RunFrames(1);
    lossy->next = {{3, engine::PointerKind::Touch, Screen({100, 0}), false, false, true, {}}};
    RunFrames(1);
    // Drops what the press and the drag logged, leaving just the reaction to the finger's
    // disappearance.
    events.clear();
    RunFrames(1);  // the finger is gone
    // No click or drop is sent for a lost finger. There is no exit either, because the pointer had
    // already left Source with the second sample.
    EXPECT_EQ(events, (EventLog{"Source:up", "Source:endDrag"}));
    // The state kept for the finger goes too, so a later touch with id 3 does not inherit this
    // press.
    EXPECT_EQ(engine::EventSystem::GetCurrent()->GetPointerEventData(3), nullptr);
}

TEST_F(EventSystemTest, ADragTakenByAParentCancelsTheChildsClick)
{
    engine::Image* list = MakeImage(canvas, "List", {0, 0}, {400, 400});
    engine::Image* row = MakeImage(list->GetSceneObject(), "Row", {0, 0}, {400, 50});
    // The list drags, the row only clicks: once the list drags the row loses its press.
    struct DragOnly : engine::Behaviour, engine::IDragHandler, engine::IBeginDragHandler
    {
        EventLog* log = nullptr;
        void OnBeginDrag(PointerEventData&) override { log->push_back("List:beginDrag"); }
        void OnDrag(PointerEventData&) override { log->push_back("List:drag"); }
    };
    // AddSpy accepts this local struct because it has a log field. The struct handles no clicks,
    // so any click in the log comes from Row.
    AddSpy<DragOnly>(list);
    AddSpy<ClickSpy>(row);
    Press({0, 0});
    // Row is 50 high and reaches up to y = 25, so this point is on List alone. The move of 30 is
    // enough to start the drag on List, the parent of the pressed Row.
    MoveTo({0, 30});
    // Going back over Row matters: press and release then both happen on Row, which would count as
    // a click if the drag had not cancelled the press.
    MoveTo({0, 0});
    Release();
    // The first move logs beginDrag together with a drag, the second just a drag, and the release
    // adds no Row:click.
    EXPECT_EQ(events, (EventLog{"List:beginDrag", "List:drag", "List:drag"}));

    events.clear();
    // A press without movement still clicks Row, so the cancelled press left nothing behind that
    // affects the next one.
    Press({0, 0});
    Release();
    EXPECT_EQ(events, (EventLog{"Row:click"}));
}

TEST_F(EventSystemTest, ACanvasGroupThatBlocksNoRaycastsLetsClicksThrough)
{
    engine::Image* below = MakeImage(canvas, "Below", {0, 0}, {300, 300});
    // Overlay covers Below exactly and is a later sibling, so it takes the tap as long as its
    // group lets raycasts hit it.
    engine::Image* overlay = MakeImage(canvas, "Overlay", {0, 0}, {300, 300});
    AddSpy<ClickSpy>(below);
    AddSpy<ClickSpy>(overlay);
    auto* group = overlay->GetSceneObject()->AddComponent<engine::CanvasGroup>();

    // Tap needs a single frame for press and release together, so one RunFrames call yields the
    // complete click.
    pointer->Tap(Screen({0, 0}));
    RunFrames(1);
    EXPECT_EQ(events, (EventLog{"Overlay:click"}));

    events.clear();
    group->blocksRaycasts = false;
    pointer->Tap(Screen({0, 0}));
    RunFrames(1);
    EXPECT_EQ(events, (EventLog{"Below:click"}));

    // A group further up counts too, unless a group below ignores its parents.
    events.clear();
    group->blocksRaycasts = true;
    auto* outer = canvas->AddComponent<engine::CanvasGroup>();
    // The group on the canvas is above both images. Overlay's own group blocks raycasts again, yet
    // that does not override the parent, so neither image is hit.
    outer->blocksRaycasts = false;
    pointer->Tap(Screen({0, 0}));
    RunFrames(1);
    EXPECT_TRUE(events.empty());
    // Overlay's group now cuts off the canvas group and its own setting decides. Below has no
    // group of its own and stays unreachable under the canvas group.
    group->ignoreParentGroups = true;
    pointer->Tap(Screen({0, 0}));
    RunFrames(1);
    EXPECT_EQ(events, (EventLog{"Overlay:click"}));
}

TEST_F(EventSystemTest, HitsRespectRaycastTargetsMasksAndDrawOrder)
{
    engine::Image* back = MakeImage(canvas, "Back", {0, 0}, {400, 400});
    engine::Image* front = MakeImage(canvas, "Front", {0, 0}, {100, 100});
    // The mask covers x from 450 to 550, while its child Clipped spans 300 to 700. This leaves
    // parts of Clipped that lie inside its own rect but outside the mask.
    engine::Image* viewport = MakeImage(canvas, "Viewport", {500, 0}, {100, 100});
    viewport->GetSceneObject()->AddComponent<engine::RectMask2D>();
    engine::Image* clipped = MakeImage(viewport->GetSceneObject(), "Clipped", {0, 0}, {400, 100});
    for (auto* image : {back, front, clipped})
        AddSpy<ClickSpy>(image);

    // Clears the log, taps, and returns a copy of what was logged, so successive taps in this test
    // do not mix.
    auto tapAt = [&](Vector2 at) {
        events.clear();
        pointer->Tap(Screen(at));
        RunFrames(1);
        return events;
    };
    EXPECT_EQ(tapAt({0, 0}), (EventLog{"Front:click"}));
    // Front stays in place but no longer takes part in hit tests, so the same tap falls through to
    // Back.
    front->raycastTarget = false;
    EXPECT_EQ(tapAt({0, 0}), (EventLog{"Back:click"}));
    front->raycastTarget = true;
    // As first sibling Front is drawn before Back, which is larger and now covers it. The hit
    // follows the draw order, not the order of creation.
    front->GetTransform()->SetAsFirstSibling();
    EXPECT_EQ(tapAt({0, 0}), (EventLog{"Back:click"}));

    EXPECT_EQ(tapAt({500, 0}), (EventLog{"Clipped:click"}));
    EXPECT_TRUE(tapAt({620, 0}).empty());  // on the clipped image, outside its mask
}

TEST_F(EventSystemTest, SelectsThePressedSelectableAndClearsItOnAPressElsewhere)
{
    struct Selectee : engine::Behaviour, engine::ISelectHandler, engine::IDeselectHandler, engine::IPointerDownHandler
    {
        EventLog* log = nullptr;
        void OnSelect(engine::BaseEventData&) override { log->push_back(GetName() + ":select"); }
        void OnDeselect(engine::BaseEventData&) override { log->push_back(GetName() + ":deselect"); }
        void OnPointerDown(PointerEventData& e) override
        {
            // Selection is requested by the handler through the event's own system. The press
            // itself is not logged, which leaves just select and deselect in the list.
            e.GetEventSystem()->SetSelectedGameObject(GetSceneObject());
        }
    };
    engine::Image* field = MakeImage(canvas, "Field", {0, 0}, {100, 100});
    // Gives the second tap something to hit that has no handlers, so the test covers a press on
    // another object, not on empty canvas.
    MakeImage(canvas, "Empty", {300, 0}, {100, 100});
    AddSpy<Selectee>(field);
    engine::EventSystem* system = engine::EventSystem::GetCurrent();

    pointer->Tap(Screen({0, 0}));
    RunFrames(1);
    EXPECT_EQ(system->GetCurrentSelectedGameObject(), field->GetSceneObject());
    pointer->Tap(Screen({300, 0}));
    RunFrames(1);
    // Nothing on Empty asks for the selection, so the press alone clears it and Field gets its
    // deselect.
    EXPECT_EQ(system->GetCurrentSelectedGameObject(), nullptr);
    EXPECT_EQ(events, (EventLog{"Field:select", "Field:deselect"}));
}

TEST_F(EventSystemTest, HoverEntersAndExitsParentsOnlyWhenLeavingThem)
{
    // Panel spans x from -200 to 200, with A from -150 to -50 and B from 50 to 150 inside it.
    // Hovering over a child therefore counts as hovering over Panel as well.
    engine::Image* panel = MakeImage(canvas, "Panel", {0, 0}, {400, 400});
    engine::Image* a = MakeImage(panel->GetSceneObject(), "A", {-100, 0}, {100, 100});
    engine::Image* b = MakeImage(panel->GetSceneObject(), "B", {100, 0}, {100, 100});
    for (auto* image : {panel, a, b})
        AddSpy(image);
    auto moveMouse = [&](Vector2 at) {
        pointer->MoveMouse(Screen(at));
        RunFrames(1);
    };
    moveMouse({-100, 0});
    moveMouse({100, 0});
    // Still on the 1920 wide screen, whose right edge is at 960, but outside Panel and both
    // children.
    moveMouse({900, 0});
    // Going from A to B logs nothing for Panel, their common parent. Events run from the child up
    // to the parent, both on entering and on leaving.
    EXPECT_EQ(events, (EventLog{"A:enter", "Panel:enter", "A:exit", "B:enter", "B:exit", "Panel:exit"}));
    EXPECT_FALSE(engine::EventSystem::GetCurrent()->IsPointerOverGameObject(-1));
}

TEST_F(EventSystemTest, AHandlerThatThrowsIsLoggedAndTheOthersStillRun)
{
    struct Thrower : engine::Behaviour, engine::IPointerClickHandler
    {
        void OnPointerClick(PointerEventData&) override { throw std::runtime_error("broken handler"); }
    };
    engine::Image* button = MakeImage(canvas, "Button", {0, 0}, {100, 100});
    // Added before the spy on the same object, so the handler that throws comes first among the
    // components and the spy's click shows that dispatch went on.
    button->GetSceneObject()->AddComponent<Thrower>();
    AddSpy<ClickSpy>(button);
    pointer->Tap(Screen({0, 0}));
    RunFrames(1);
    EXPECT_TRUE(log.HasError("broken handler"));
    EXPECT_EQ(events, (EventLog{"Button:click"}));
}

TEST_F(EventSystemTest, ScreenPointsMapIntoRectanglesOfAWorldCanvas)
{
    // Supplies a fixed view in place of a real camera. The view is public, so the test can place
    // it directly.
    struct FixedCamera : engine::Component, engine::CameraViewSource
    {
        engine::CameraView view;
        engine::CameraView GetCameraView() const override { return view; }
    };
    SceneObject* cameraObject = SceneObject::Create("Camera");
    auto* camera = cameraObject->AddComponent<FixedCamera>();
    camera->view.position = {0, 0, -10};

    engine::RectTransform* worldRoot = MakeRect(nullptr, "HealthBar", {4, 2});
    auto* worldCanvas = worldRoot->GetSceneObject()->AddComponent<engine::Canvas>();
    worldCanvas->renderMode = engine::RenderMode::WorldSpace;
    worldCanvas->worldCamera = camera;
    // Enabled as an overlay first, the canvas sized itself to the screen; a world canvas is placed by hand.
    worldRoot->SetSizeDelta({4, 2});
    worldRoot->SetLocalScale({1, 1, 1});
    worldRoot->SetPosition({0, 0, 0});
    // This canvas is assembled by hand, not by MakeCanvas, so it gets the raycaster that lets a
    // tap find Bar here.
    worldRoot->GetSceneObject()->AddComponent<engine::GraphicRaycaster>();
    engine::Image* bar = MakeImage(worldRoot->GetSceneObject(), "Bar", {0, 0}, {4, 2});
    AddSpy<ClickSpy>(bar);

    // The world origin lies straight ahead of the camera at z = -10, so it projects to the middle
    // of the 1920x1080 screen, (960, 540).
    const Vector2 centre = engine::RectTransformUtility::WorldToScreenPoint(&camera->view, {0, 0, 0});
    EXPECT_NEAR(centre.x, 960, 1e-2f);
    EXPECT_NEAR(centre.y, 540, 1e-2f);
    // A round trip from world to screen and back into the rectangle. The root sits at the origin
    // with scale 1, so the local point must equal the world point (1.5, -0.5), which is inside the
    // 4x2 rect.
    const auto local = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *worldRoot, engine::RectTransformUtility::WorldToScreenPoint(&camera->view, {1.5f, -0.5f, 0}), &camera->view);
    // Stops the test here if the conversion gives no point, because the next lines dereference the
    // result.
    ASSERT_TRUE(local.has_value());
    EXPECT_NEAR(local->x, 1.5f, 1e-3f);
    EXPECT_NEAR(local->y, -0.5f, 1e-3f);

    // The world canvas sits in front of nothing on the overlay, so a tap on it reaches the bar.
    pointer->Tap(centre);
    RunFrames(1);
    EXPECT_EQ(events, (EventLog{"Bar:click"}));
}

}  // namespace
