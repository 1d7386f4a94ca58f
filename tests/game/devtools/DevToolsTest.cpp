/*
 * Runs the developer tools with scripted keys and hand-stepped frames: the free camera,
 * screenshots and frame capture, the log of start-up order, the monster chooser and the cursor
 * sample. A key is pressed or tapped first and a frame is run after it, because the tools react to
 * input during their frame. Data path, preferences, template registry and time settings are
 * reached statically and outlive a single object, so the fixture and the tests put back what they
 * change.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Texture.h"
#include "game/devtools/samples/TopDownGameManagement.h"
#include "game/devtools/tests/CameraMove.h"
#include "game/devtools/tests/RenderBox.h"
#include "game/devtools/tests/TestInitOrder.h"
#include "game/devtools/tests/UIMonsterChangeCtrl.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using engine::KeyCode;
using engine::SceneObject;
namespace devtools = game::devtools;

class DevTools : public testing_support::EngineFixture
{
protected:
    DevTools()
    {
        // The path is set before the preferences are reset, and the destructor goes in reverse, so
        // a test's preferences are used and dropped while DataDir() is the data path.
        engine::DataPaths::SetPersistentDataPath(DataDir());
        engine::PlayerPrefs::ResetCurrent();
    }
    ~DevTools() override
    {
        engine::PlayerPrefs::ResetCurrent();
        engine::DataPaths::Reset();
    }

    static engine::ScriptedInput& Keys() { return engine::InputSystem::Get().GetScripted(); }
};

TEST_F(DevTools, TheFreeCameraFliesAtTheSpeedOfItsModifiers)
{
    auto* fly = SceneObject::Create("Camera")->AddComponent<devtools::CameraMove>();
    struct Case
    {
        bool shift, control;
        float speed;
    };
    // Shift triples the base speed of 10 and control cuts it to a quarter. With both held shift
    // wins outright, giving 30 and not 7.5, which multiplying the two would give.
    for (const Case& held :
         {Case{false, false, 10.0f}, Case{true, false, 30.0f}, Case{false, true, 2.5f}, Case{true, true, 30.0f}}) {
        if (held.shift) Keys().PressKey(KeyCode::LeftShift);
        if (held.control) Keys().PressKey(KeyCode::RightControl);
        RunFrames(1);
        EXPECT_FLOAT_EQ(fly->MoveSpeed(), held.speed) << held.shift << held.control;
        // Both keys are released whether or not they were pressed, and the frame after lets the
        // next case start with neither held.
        Keys().ReleaseKey(KeyCode::LeftShift);
        Keys().ReleaseKey(KeyCode::RightControl);
        RunFrames(1);
    }
}

TEST_F(DevTools, CaptureFilesAreNamedByFrameAndByTheLastingScreenshotCounter)
{
    // The number is padded to four digits but never cut, so 7 becomes 0007 while 12345 keeps its
    // five digits.
    EXPECT_EQ(devtools::RenderBox::FrameFileName("v", 7).filename(), "0007 shot.png");
    EXPECT_EQ(devtools::RenderBox::FrameFileName("v", 12345).filename(), "12345 shot.png");

    SceneObject* camera = SceneObject::Create("Main Camera");
    // No camera is assigned to the box, so the scene offers one under this tag.
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    auto* box = SceneObject::Create("RenderBox")->AddComponent<devtools::RenderBox>();
    box->screenShotResolution = devtools::RenderBox::SelectResolution::Custom;
    box->resWidth = 64;
    box->resHeight = 36;
    RunFrames(1);
    // Written after the box has had its first frame, so the tool must read the stored counter when
    // the shot is taken. It counts up before naming: 9 gives ScreenShot10.png, and 10 is stored.
    engine::PlayerPrefs::Current().SetInt("ScreenShotNumber", 9);
    Keys().TapKey(KeyCode::F2);
    RunFrames(2);
    EXPECT_TRUE(std::filesystem::exists(DataDir() / "RenderBox/ScreenShot/ScreenShot10.png"));
    EXPECT_EQ(engine::PlayerPrefs::Current().GetInt("ScreenShotNumber"), 10);
    // Taking a shot must leave the game running at normal speed.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(DevTools, RecordingWritesAFramePerFrameAtTheCaptureRate)
{
    SceneObject* camera = SceneObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    auto* box = SceneObject::Create("RenderBox")->AddComponent<devtools::RenderBox>();
    box->videoResolution = devtools::RenderBox::SelectResolution::Custom;
    box->videoWidth = 32;
    box->videoHeight = 18;
    box->frameRate = 30;
    RunFrames(1);
    Keys().TapKey(KeyCode::F1);
    // The frames are asked to last 0.5 s each, yet the delta time must come out as 1/30 s: while
    // recording, the capture rate of 30 overrides the real step, so slow writing doesn't speed up
    // the video.
    RunFrames(3, 0.5f);
    EXPECT_EQ(engine::Time::CaptureFramerate(), 30);
    EXPECT_NEAR(engine::Time::DeltaTime(), 1.0f / 30.0f, 1e-6f);
    const auto folder = DataDir() / "RenderBox/Video";
    // Files carry the engine's frame count and not a count from the start of the recording, so the
    // name is built from the current frame.
    EXPECT_TRUE(std::filesystem::exists(devtools::RenderBox::FrameFileName(folder, engine::Time::FrameCount())));
    Keys().TapKey(KeyCode::F1);
    RunFrames(1);
    // The same key ends the recording, and a capture rate of 0 hands timing back to the real step.
    EXPECT_EQ(engine::Time::CaptureFramerate(), 0);
}

TEST_F(DevTools, TheInitOrderToolLogsParentAndCopySteps)
{
    engine::TemplateRegistry::Register("Debug/Clone", [](SceneObject& root) { root.AddComponent<devtools::Clone>(); });
    SceneObject* parent = SceneObject::Create("Order");
    // Kept inactive while the component is added and go is assigned, so that the parent's Awake
    // runs only on activation, with the template in place.
    parent->SetActive(false);
    parent->AddComponent<devtools::TestInitOrder>()->go =
        std::make_shared<engine::Template>(*engine::TemplateRegistry::Find("Debug/Clone"));
    parent->SetActive(true);
    RunFrames(2);
    std::vector<std::string> steps;
    // Lines are matched by how they end, in log order. None of the words is the ending of another,
    // so a line adds at most one step.
    for (const auto& line : log.Lines())
        for (const char* word : {"ParentAwake", "ParentStart", "ChildAwake", "ChildInit", "ChildStart"})
            if (line.text.ends_with(word)) steps.emplace_back(word);
    // ChildInit falls between the copy's Awake and its Start: values passed in right after copying
    // are there for Start but not yet for Awake.
    EXPECT_EQ(steps, (std::vector<std::string>{"ParentAwake", "ParentStart", "ChildAwake", "ChildInit", "ChildStart"}));
    // The registry is static, so the template would otherwise stay registered for later tests.
    engine::TemplateRegistry::Clear();
}

TEST_F(DevTools, OnlyTheChosenMonsterStaysShown)
{
    // The chooser is given no reference to this object and has to find it, so parent and children
    // are in place before its first frame.
    SceneObject* parent = SceneObject::Create("MonsterParent");
    for (int i = 0; i < 3; ++i)
        SceneObject::Create("M" + std::to_string(i))->GetTransform()->SetParent(parent->GetTransform());
    auto* chooser = SceneObject::Create("Buttons")->AddComponent<devtools::UIMonsterChangeCtrl>();
    RunFrames(1);
    // The index counts from zero, so 1 picks the second child, M1.
    chooser->ChangeMonster(1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(parent->GetTransform()->GetChild(i)->GetSceneObject()->IsActiveSelf(), i == 1);
}

}  // namespace

namespace {

TEST_F(DevTools, TheTopDownCursorTakesItsPictureWithTheHotSpotAtHalfItsWidth)
{
    auto picture = std::make_shared<engine::Texture2D>(32, 32);
    SceneObject* object = SceneObject::Create("TopDown");
    // Inactive until the picture is assigned. No frame runs afterwards, so activation alone has to
    // set the cursor.
    object->SetActive(false);
    object->AddComponent<game::samples::TopDownGameManagement>()->cursorTexture = picture;
    object->SetActive(true);
    EXPECT_EQ(engine::InputSystem::Get().GetCursorImage(), picture);
    // Half of 32 gives 16 on both axes.
    EXPECT_FLOAT_EQ(engine::InputSystem::Get().GetCursorHotSpot().x, 16.0f);
    EXPECT_FLOAT_EQ(engine::InputSystem::Get().GetCursorHotSpot().y, 16.0f);
}

}  // namespace
