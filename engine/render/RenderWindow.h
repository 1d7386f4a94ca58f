#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

struct SDL_Window;
union SDL_Event;

namespace engine {

class Engine;
class GlRenderBackend;
struct ScreenState;

struct WindowSettings
{
    std::string title = "Steel Horde";
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    /// Whether the game may switch the window to full screen (Screen::SetResolution asks for it at start-up).
    bool allowFullScreen = true;
    bool vSync = true;
    bool resizable = true;
    bool hidden = false;  // for tests: draw without showing the window
};

/// The game's window: an SDL window with an OpenGL 3.3 core context and the GL backend. Make it before the engine
/// and end it after (the engine's renderer draws through the backend); the app loop calls, each frame:
///   PumpEvents(engine) before Engine::Step (false: the player closed the window), then Present() after it.
class RenderWindow
{
public:
    RenderWindow();
    ~RenderWindow();
    RenderWindow(const RenderWindow&) = delete;
    RenderWindow& operator=(const RenderWindow&) = delete;

    /// False, with an error line, when there is no display or no GL 3.3 context.
    bool Open(const WindowSettings& settings = {});
    void Close();
    bool IsOpen() const { return window != nullptr; }

    /// Makes `engine`'s renderer draw into this window, at the window's size until Screen::SetResolution.
    void Attach(Engine& engine);
    /// Window events: focus and minimise become the engine's focus and pause notifications, size changes the
    /// screen; every event also goes to `listener` (input). False once the player asked to close the window.
    bool PumpEvents(Engine& engine, const std::function<void(const SDL_Event&)>& listener = {});
    /// Applies full-screen, resolution and vertical-sync changes, scales the frame into the window and shows it.
    void Present();
    /// The last drawn frame at the render resolution, as PNG; call it after Engine::Step and before Present.
    bool SaveScreenshot(const std::filesystem::path& path);

    /// An SDL window position (points from the top-left corner) as a screen point of the render resolution
    /// (pixels from the bottom-left corner), for pointer input when the resolution differs from the window.
    std::pair<float, float> WindowToScreenPoint(float x, float y) const;

    SDL_Window* GetSdlWindow() const { return window; }
    /// Pixels of the window's drawable area.
    int GetDrawableWidth() const;
    int GetDrawableHeight() const;

private:
    void ApplyScreenChanges();
    void FollowDrawableSize(ScreenState& screen) const;

    SDL_Window* window = nullptr;
    void* context = nullptr;
    std::shared_ptr<GlRenderBackend> backend;
    Engine* attached = nullptr;
    WindowSettings settings;
    int appliedSwapInterval = -1;
    bool appliedFullScreen = false;
};

}  // namespace engine
