/*
 * Owns an SDL window, its OpenGL context and the backend that draws through it, and links them to
 * one engine's render system. Open builds the three in that order and Close takes them down in
 * reverse. Attach hands the backend to the engine and copies the window's size into the shared
 * ScreenState. From then on that state carries changes both ways: resize events update it, and
 * Present applies the full-screen and resolution requests left in it before showing the frame.
 */
#include "engine/render/RenderWindow.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/ImageIO.h"
#include "engine/render/RenderSystem.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace engine {

RenderWindow::RenderWindow() = default;

RenderWindow::~RenderWindow() { Close(); }

bool RenderWindow::Open(const WindowSettings& windowSettings)
{
    // Opening again keeps the present window and ignores the new settings.
    if (window) return true;
    settings = windowSettings;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Cannot start the video system (") + SDL_GetError() + "); no window.");
        return false;
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (settings.fullScreen && settings.allowFullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                              settings.height, flags);
    if (!window) {
        Log::Error(std::string("Cannot open a window (") + SDL_GetError() + ").");
        // Close ends the subsystems only when there is a window, so this path must balance the
        // init itself.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
        Log::Error(std::string("Cannot make an OpenGL 3.3 context (") + SDL_GetError() + ").");
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window, context);
    // The full-screen flag is a mask of two bits, and no other flag used above shares them, so a
    // nonzero result means full screen was requested.
    appliedFullScreen = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    backend = std::make_shared<GlRenderBackend>();
    if (!backend->IsReady()) {
        Log::Error("The GL renderer did not start; the window stays black.");
    }
    Log::Info("Window " + std::to_string(GetDrawableWidth()) + "x" + std::to_string(GetDrawableHeight()) + " on " +
              backend->GetDeviceName());
    return true;
}

void RenderWindow::Close()
{
    // The engine is not owned, so its address is compared with the current engine before it is
    // used; an engine already gone is not touched.
    if (attached && Engine::TryCurrent() == attached) {
        // The engine outlives the GL objects: give it back the null backend.
        if (auto* system = attached->FindSubsystem<RenderSystem>()) system->SetBackend(nullptr);
    }
    attached = nullptr;
    if (backend) {
        // GL deletes objects in the current context, so this window's context is made current
        // first and destroyed only after the backend has let go of its objects.
        if (context) SDL_GL_MakeCurrent(window, context);
        backend->ReleaseGpu();
        backend.reset();
    }
    if (context) SDL_GL_DeleteContext(context);
    context = nullptr;
    if (window) {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        // The last user of SDL also ends its library state (its D-Bus connection among it).
        if (SDL_WasInit(0) == 0) SDL_Quit();
    }
    window = nullptr;
}

int RenderWindow::GetDrawableWidth() const
{
    int width = 0, height = 0;
    if (window) SDL_GL_GetDrawableSize(window, &width, &height);
    return width;
}

int RenderWindow::GetDrawableHeight() const
{
    int width = 0, height = 0;
    if (window) SDL_GL_GetDrawableSize(window, &width, &height);
    return height;
}

std::pair<float, float> RenderWindow::WindowToScreenPoint(float x, float y) const
{
    int width = 0, height = 0;
    if (window) SDL_GetWindowSize(window, &width, &height);
    auto* system = attached ? attached->FindSubsystem<RenderSystem>() : nullptr;
    if (!system || width <= 0 || height <= 0) return {x, float(height) - y};
    // With a 1280x720 window and a 1920x1080 screen both scales are 1.5, so the point (640, 180)
    // becomes (960, 810): y is flipped to 540 before scaling.
    const float scaleX = float(system->screen.width) / float(width);
    const float scaleY = float(system->screen.height) / float(height);
    return {x * scaleX, (float(height) - y) * scaleY};
}

void RenderWindow::Attach(Engine& engine)
{
    if (!window) return;
    attached = &engine;
    RenderSystem& system = engine.GetSubsystem<RenderSystem>();
    system.SetBackend(backend);
    ScreenState& screen = system.screen;
    // Cleared before SetWindowSize, which leaves the resolution alone while a fixed one is set.
    screen.resolutionSet = false;
    screen.SetWindowSize(GetDrawableWidth(), GetDrawableHeight());
    screen.fullScreen = appliedFullScreen;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) == 0) {
        screen.nativeWidth = mode.w;
        screen.nativeHeight = mode.h;
    }
    // The state now matches the window, so the next Present has nothing left to apply.
    screen.changed = false;
}

bool RenderWindow::PumpEvents(Engine& engine, const std::function<void(const SDL_Event&)>& listener)
{
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (listener) listener(event);
        // A quit request does not end the loop: the events queued behind it still reach the
        // listener and the engine.
        if (event.type == SDL_QUIT) open = false;
        if (event.type != SDL_WINDOWEVENT) continue;
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            engine.SendApplicationFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            engine.SendApplicationFocus(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            engine.SendApplicationPause(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            engine.SendApplicationPause(false);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (auto* system = engine.FindSubsystem<RenderSystem>()) FollowDrawableSize(system->screen);
            break;
        default:
            break;
        }
    }
    return open;
}

void RenderWindow::ApplyScreenChanges()
{
    auto* system = attached ? attached->FindSubsystem<RenderSystem>() : nullptr;
    if (!system) return;
    // Both the quality level and the window settings must ask for vertical sync, and a count of 2
    // still gives an interval of 1. The applied value starts at -1, so the first call sets it
    // either way.
    const int swapInterval = system->quality.vSyncCount > 0 && settings.vSync ? 1 : 0;
    if (swapInterval != appliedSwapInterval) {
        SDL_GL_SetSwapInterval(swapInterval);
        appliedSwapInterval = swapInterval;
    }
    // The swap interval is handled above this test, so a new vSyncCount takes effect without the
    // changed flag.
    if (!system->screen.changed) return;
    system->screen.changed = false;
    const bool fullScreen = system->screen.fullScreen && settings.allowFullScreen;
    if (fullScreen != appliedFullScreen) {
        SDL_SetWindowFullscreen(window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        appliedFullScreen = fullScreen;
    }
    // Needed even when the window keeps its size, because this also recomputes the resolution: a
    // 1280x720 drawable at scale 0.5 gives 640x360.
    FollowDrawableSize(system->screen);
}

void RenderWindow::FollowDrawableSize(ScreenState& screen) const
{
    const int width = GetDrawableWidth(), height = GetDrawableHeight();
    if (width > 0 && height > 0) screen.SetWindowSize(width, height);  // minimised: keep the last size
}

void RenderWindow::Present()
{
    if (!window || !backend) return;
    // Comes first because a full-screen switch can alter the drawable size that PresentTo is given
    // below.
    ApplyScreenChanges();
    backend->PresentTo(GetDrawableWidth(), GetDrawableHeight());
    SDL_GL_SwapWindow(window);
}

bool RenderWindow::SaveScreenshot(const std::filesystem::path& path)
{
    if (!backend) return false;
    auto* system = attached ? attached->FindSubsystem<RenderSystem>() : nullptr;
    if (!system) return false;
    const int width = system->screen.width, height = system->screen.height;
    return ImageIO::WritePNG(path, width, height, backend->ReadPixels(nullptr, {0, 0, width, height}));
}

}  // namespace engine
