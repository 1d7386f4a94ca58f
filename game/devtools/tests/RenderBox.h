#pragma once
#include "engine/core/Behaviour.h"
#include "engine/input/KeyCode.h"

#include <filesystem>
#include <string>

namespace engine {
class Camera;
}

namespace game::devtools {

// Captures screenshots (F2) and frame sequences (F1 toggles) of a camera at a chosen size, as PNG files.
class RenderBox : public engine::Behaviour
{
public:
    enum class SelectResolution
    {
        _720P = 0,
        _1080P = 1,
        _4K = 2,
        _8K = 3,
        Custom = 4
    };
    struct Size
    {
        int width;
        int height;
    };

    // Under the data folder: a desktop build has no fixed drive to write to.
    std::filesystem::path sequencePath = "RenderBox/Video";
    int frameRate = 60;
    bool onStart = false;
    engine::KeyCode videoCaptureKey = engine::KeyCode::F1;
    SelectResolution videoResolution = SelectResolution::_720P;
    int videoWidth = 1280;
    int videoHeight = 720;
    std::filesystem::path screenshotPath = "RenderBox/ScreenShot";
    engine::KeyCode screenshotCaptureKey = engine::KeyCode::F2;
    SelectResolution screenShotResolution = SelectResolution::_1080P;
    int resWidth = 1920;
    int resHeight = 1080;
    engine::Camera* customCamera = nullptr;
    bool captureNow = false;
    int captureTemp = 0;

    static Size ResolutionSize(SelectResolution resolution, Size custom);
    // "<folder>/0007 shot.png": the frame count with at least four digits.
    static std::filesystem::path FrameFileName(const std::filesystem::path& folder, int frame);

    // Writes one image of the camera at the size; false, with an error line, when nothing was written.
    bool Capture(Size size, const std::filesystem::path& file);
    void TakeScreenshot();

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void StartRecording();
    engine::Routine Record();
    std::filesystem::path Folder(const std::filesystem::path& path) const;

    engine::RoutineHandle recording;
};

}  // namespace game::devtools
