/*
 * Saves camera pictures as PNG files, either as a running sequence or one at a time. Update
 * toggles the sequence, whose Record routine calls Capture at the end of each frame; LateUpdate
 * takes single screenshots through the same Capture. While recording, the engine's capture frame
 * rate is replaced, and the rate saved in Start is put back when the key stops it.
 */
#include "game/devtools/tests/RenderBox.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageIO.h"
#include "engine/render/RenderTexture.h"

#include <memory>
#include <system_error>

namespace game::devtools {

RenderBox::Size RenderBox::ResolutionSize(SelectResolution resolution, Size custom)
{
    switch (resolution) {
    case SelectResolution::_720P:
        return {1280, 720};
    case SelectResolution::_1080P:
        return {1920, 1080};
    case SelectResolution::_4K:
        return {3840, 2160};
    case SelectResolution::_8K:
        return {7680, 4320};
    case SelectResolution::Custom:
        // Custom falls out of the switch to the size the caller passed in.
        break;
    }
    return custom;
}

std::filesystem::path RenderBox::FrameFileName(const std::filesystem::path& folder, int frame)
{
    // The padding keeps the files in frame order when sorted by name: frame 7 becomes "0007
    // shot.png".
    return folder / (engine::format::Padded(frame, 4) + " shot.png");
}

std::filesystem::path RenderBox::Folder(const std::filesystem::path& path) const
{
    // A relative path is placed under the persistent data folder; an absolute one is used as it
    // stands.
    return path.is_absolute() ? path : engine::DataPaths::GetPersistentDataPath() / path;
}

void RenderBox::Start()
{
    // Read before any recording can start, since StartRecording overwrites the rate.
    captureTemp = engine::Time::CaptureFramerate();
    for (const auto& folder : {Folder(sequencePath), Folder(screenshotPath)}) {
        std::error_code error;
        // The error code overload does not throw, so a folder that cannot be made does not stop
        // Start.
        std::filesystem::create_directories(folder, error);
    }
    captureNow = onStart;
    if (captureNow) StartRecording();
}

void RenderBox::Update()
{
    if (!engine::Input::GetKeyDown(videoCaptureKey)) return;
    captureNow = !captureNow;
    if (captureNow) {
        StartRecording();
    } else {
        // The routine loops without end, so stopping it here is what ends the sequence.
        StopRoutine(recording);
        engine::Time::SetCaptureFramerate(captureTemp);
    }
}

void RenderBox::LateUpdate()
{
    if (engine::Input::GetKeyDown(screenshotCaptureKey)) TakeScreenshot();
}

void RenderBox::StartRecording()
{
    engine::Time::SetCaptureFramerate(frameRate);
    recording = StartRoutine(Record());
}

engine::Routine RenderBox::Record()
{
    for (;;) {
        co_await engine::WaitForEndOfFrame();
        // Size and folder are worked out again for each picture, so a change made while recording
        // applies from the next one.
        Capture(ResolutionSize(videoResolution, {videoWidth, videoHeight}),
                FrameFileName(Folder(sequencePath), engine::Time::FrameCount()));
    }
}

void RenderBox::TakeScreenshot()
{
    auto& prefs = engine::PlayerPrefs::Current();
    // The counter lives in the preferences, so numbering goes on from earlier sessions. It is
    // raised before the capture, so a failed picture still uses up its number.
    const int number = prefs.GetInt("ScreenShotNumber", 0) + 1;
    prefs.SetInt("ScreenShotNumber", number);
    Capture(ResolutionSize(screenShotResolution, {resWidth, resHeight}),
            Folder(screenshotPath) / ("ScreenShot" + std::to_string(number) + ".png"));
}

bool RenderBox::Capture(Size size, const std::filesystem::path& file)
{
    engine::Camera* camera = customCamera ? customCamera : engine::Camera::GetMain();
    // This check comes before the time scale and the camera are changed, so the early return has
    // nothing to restore.
    if (!camera || size.width <= 0 || size.height <= 0) {
        engine::Log::Error("RenderBox: no camera to capture");
        return false;
    }
    const float timeScale = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0.0f);
    auto target = std::make_shared<engine::RenderTexture>(size.width, size.height, 24);
    // The camera's own target is put back straight after the render; otherwise it would go on
    // drawing into this picture's texture.
    const std::shared_ptr<engine::RenderTexture> previous = camera->targetTexture;
    camera->targetTexture = target;
    camera->Render();
    camera->targetTexture = previous;
    std::vector<engine::Color32> pixels = target->ReadPixels();
    for (engine::Color32& pixel : pixels)
        pixel.a = 255;  // an RGB picture
    const bool written = engine::ImageIO::WritePNG(file, size.width, size.height, pixels);
    // The former scale is restored rather than 1, so a game that was paused or slowed stays so.
    engine::Time::SetTimeScale(timeScale);
    return written;
}

}  // namespace game::devtools
