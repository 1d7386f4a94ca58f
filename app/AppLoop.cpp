#include "app/AppLoop.h"

#include "content/ContentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/adoverlay/AdOverlaySystem.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/PlatformServices.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <thread>

namespace app {
namespace {

// The window until the renderer takes over the drawing: a cleared frame.
class Window
{
public:
    bool Open()
    {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
        window = SDL_CreateWindow("Steel Horde", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                  SDL_WINDOW_RESIZABLE);
        if (!window) return false;
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
        return true;
    }
    ~Window()
    {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    // Forwards window events to the engine; false once the player closed the window.
    bool Pump(engine::Engine& engine)
    {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            engine::InputSystem::Get().HandleSdlEvent(event);
            if (event.type == SDL_QUIT) return false;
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
            default:
                break;
            }
        }
        return true;
    }
    // Pointer positions are in pixels; the input system maps window units to them.
    void ReportGeometry(engine::InputSystem& input) const
    {
        int width = 0, height = 0, pixelWidth = 0, pixelHeight = 0;
        SDL_GetWindowSize(window, &width, &height);
        SDL_GetWindowSizeInPixels(window, &pixelWidth, &pixelHeight);
        input.SetScreenGeometry({float(width), float(height)}, {float(pixelWidth), float(pixelHeight)});
    }
    void Present()
    {
        if (!renderer) return;
        SDL_SetRenderDrawColor(renderer, 16, 18, 22, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }

private:
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

bool HasDisplay()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

float FrameDelta()
{
    const int target = engine::Time::TargetFrameRate();
    return target > 0 ? 1.0f / float(target) : 1.0f / 60.0f;
}

bool LimitReached(const AppOptions& options, std::int64_t frames, double seconds)
{
    return (options.frames && frames >= *options.frames) || (options.seconds && seconds >= *options.seconds);
}

void StartFirstScene(engine::Engine& engine, const std::string& scene)
{
    if (!engine::SceneRegistry::FindByName(scene)) {
        engine::Log::Info("Scene '" + scene + "' is not in the build; running an empty scene.");
        return;
    }
    engine.GetSceneManager().LoadScene(scene);
}
}  // namespace

int RunApp(const AppOptions& options)
{
    if (!options.dataDir.empty()) {
        std::error_code error;
        std::filesystem::create_directories(options.dataDir, error);
        if (error) engine::Log::Error("Cannot create the data folder " + options.dataDir + ": " + error.message());
    }
    engine::Random::InitState(options.seed ? int(*options.seed) : int(std::random_device{}()));

    std::unique_ptr<Window> window;
    if (options.headless) ::setenv("SH_AUDIO", "null", 1);
    if (!options.headless) {
        if (!HasDisplay()) {
            engine::Log::Info("No display found; running headless.");
        } else {
            window = std::make_unique<Window>();
            if (!window->Open()) {
                engine::Log::Info(std::string("Cannot open a window (") + SDL_GetError() + "); running headless.");
                window.reset();
            }
        }
    }

    content::RegisterContent();
    engine::Engine engine;
    engine::InputSystem& input = engine::InputSystem::Get();  // first: it is the UI's pointer source
    engine::AdOverlaySystem::Get();                           // draws the desktop stand-in's ads
    if (window) {
        input.StartSdlDevices();
        window->ReportGeometry(input);
    }
    engine::NavMeshSystem::Get().SetCacheFolder(engine::DataPaths::GetPersistentDataPath() / "navcache");
    StartFirstScene(engine, options.scene);

    std::int64_t frames = 0;
    double seconds = 0.0;
    auto last = std::chrono::steady_clock::now();
    while (!engine.IsQuitRequested() && !LimitReached(options, frames, seconds)) {
        float delta = FrameDelta();
        if (window) {
            if (!window->Pump(engine)) break;
            const auto now = std::chrono::steady_clock::now();
            delta = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        engine.Step(delta);
        ++frames;
        seconds += delta;
        if (window) {
            window->Present();
            if (const int target = engine::Time::TargetFrameRate(); target > 0) {
                const auto frameEnd = last + std::chrono::duration<double>(1.0 / target);
                std::this_thread::sleep_until(frameEnd);
            }
        }
    }
    engine.Shutdown();
    return 0;
}

}  // namespace app
