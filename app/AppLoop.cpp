/*
 * Runs one session of the game from a filled AppOptions: paths and the random seed are set first,
 * then the window, content, engine, services and first scene, and then a loop steps frames until a
 * quit or a limit. A null window pointer means headless, and it decides both how the screen gets
 * its size and where each frame's time step comes from. The loop's frame counter and summed delta
 * feed the limit checks, and the counter also picks the frames to capture.
 */
#include "app/AppLoop.h"

#include <cstdio>

#include "content/ContentRegistry.h"
#include "engine/adoverlay/AdOverlay.h"
#include "engine/adoverlay/AdOverlaySystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderWindow.h"
#include "game/battle/BattleLauncher.h"
#include "game/devtools/autoplay/AutoPlayer.h"
#include "game/devtools/autoplay/ButtonPresser.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <thread>

namespace app {
namespace {

// A variable that is set but empty counts as no display, hence the look at its first character.
bool HasDisplay()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// Headless frames advance by a fixed step instead of measured time, so a run does not depend on
// the machine's speed. A target of 30 gives 1/30 s; a target of zero or less falls back to 1/60 s.
float HeadlessFrameDelta()
{
    const int target = engine::Time::TargetFrameRate();
    return target > 0 ? 1.0f / float(target) : 1.0f / 60.0f;
}

// Both counts cover finished frames, so a limit of 0 frames stops before the first step. An unset
// limit never stops the run, and with both set the first one reached wins.
bool LimitReached(const AppOptions& options, std::int64_t frames, double seconds)
{
    return (options.frames && frames >= *options.frames) || (options.seconds && seconds >= *options.seconds);
}

// The counter holds finished frames, so with a limit of 100 this is true at 99, just before the
// last step. A run ended by seconds or by a quit has no last frame known ahead.
bool IsLastFrame(const AppOptions& options, std::int64_t frames)
{
    return options.frames && frames + 1 == *options.frames;
}

// "shot.png" at frame 120 is "shot-000120.png".
std::string NumberedScreenshot(const std::string& path, std::int64_t frame)
{
    // Six digits is a minimum width: larger frame numbers grow longer and are not cut.
    char number[32];
    std::snprintf(number, sizeof number, "-%06lld", static_cast<long long>(frame));
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a folder, so "out.d/shot" becomes
    // "out.d/shot-000120".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + number;
    return path.substr(0, dot) + number + path.substr(dot);
}

// Must run before the step it is to capture. The last frame takes the plain name even when its
// number is also a multiple of the interval, so it gets no numbered copy. Frame 0 is excluded
// because 0 % n is 0 for every interval.
void RequestScreenshots(const AppOptions& options, std::int64_t frames)
{
    if (options.screenshot.empty()) return;
    if (IsLastFrame(options, frames))
        engine::RenderSystem::Get().RequestScreenshot(options.screenshot);
    else if (options.screenshotEvery && frames > 0 && frames % *options.screenshotEvery == 0)
        engine::RenderSystem::Get().RequestScreenshot(NumberedScreenshot(options.screenshot, frames));
}

// A null result is a normal outcome, not a failure: the caller goes on headless.
std::unique_ptr<engine::RenderWindow> OpenWindow(const AppOptions& options)
{
    if (options.headless) return nullptr;
    if (!HasDisplay()) {
        engine::Log::Info("No display found; running headless.");
        return nullptr;
    }
    auto window = std::make_unique<engine::RenderWindow>();
    engine::WindowSettings settings;
    // Both sides must be given; otherwise the default settings stay, full screen included.
    if (options.windowWidth > 0 && options.windowHeight > 0) {
        settings.width = options.windowWidth;
        settings.height = options.windowHeight;
        settings.allowFullScreen = false;  // the size asked for stays: the game's full-screen request would undo it
    }
    if (!window->Open(settings)) {
        engine::Log::Info("Cannot open a window; running headless.");
        return nullptr;
    }
    return window;
}

// Runs before anything reads the persistent path, such as the navigation cache folder set in
// StartEngineServices.
void ApplyPaths(const AppOptions& options)
{
    if (!options.dataDir.empty()) engine::DataPaths::SetPersistentDataPath(options.dataDir);
    engine::Resources::SetAssetsRoot(engine::DataPaths::GetAssetsPath());
    if (!options.deepLink.empty()) engine::PlatformServices::SetLaunchDeepLink(options.deepLink);
}

// An unknown scene name is logged but does not end the run; the frame loop still steps.
void StartFirstScene(engine::Engine& engine, const std::string& scene)
{
    if (!engine::SceneRegistry::FindByName(scene)) {
        engine::Log::Info("Scene '" + scene + "' is not in the build; running an empty scene.");
        return;
    }
    engine.GetSceneManager().LoadScene(scene);
}

// The battle starts once start-up has brought up the menu, through the menus' own path.
std::optional<game::BattleEntry::Request> BattleRequest(const AppOptions& options)
{
    std::optional<game::BattleEntry::Request> request = game::BattleEntry::Parse(options.battle);
    if (!request) return std::nullopt;
    request->level = options.level;
    request->stage = options.stage;
    return request;
}

// The launcher's object is kept across scene loads because it has to last from the start scene
// until the menu is up.
void RequestBattle(const AppOptions& options)
{
    std::optional<game::BattleEntry::Request> request = BattleRequest(options);
    if (!request) return;
    engine::SceneObject* launcher = engine::SceneObject::Create("BattleLauncher");
    engine::DontDestroyOnLoad(launcher);
    launcher->AddComponent<game::BattleLauncher>()->request = *request;
}

// With no window, --window still sizes the screen the game draws to, so headless screenshots show a phone's aspect.
void SizeHeadlessScreen(const AppOptions& options)
{
    if (options.windowWidth <= 0 || options.windowHeight <= 0) return;
    engine::ScreenState& screen = engine::RenderSystem::Get().screen;
    screen.nativeWidth = options.windowWidth;
    screen.nativeHeight = options.windowHeight;
    screen.SetWindowSize(options.windowWidth, options.windowHeight);
}

// The services that must exist from the first frame, before any game code asks for them.
void StartEngineServices(engine::Engine& engine, engine::RenderWindow* window, const AppOptions& options)
{
    engine::InputSystem& input = engine::InputSystem::Get();  // first: it is the UI's pointer source
    engine::AdOverlaySystem::Get();                           // draws the desktop stand-in's ads
    engine::NavMeshSystem::Get().SetCacheFolder(engine::DataPaths::GetPersistentDataPath() / "navcache");
    if (window) {
        window->Attach(engine);
        input.StartSdlDevices();
        int width = 0, height = 0, pixelWidth = 0, pixelHeight = 0;
        // Window units and pixels differ on high-density displays, so the input system is given
        // both sizes.
        SDL_GetWindowSize(window->GetSdlWindow(), &width, &height);
        SDL_GetWindowSizeInPixels(window->GetSdlWindow(), &pixelWidth, &pixelHeight);
        input.SetScreenGeometry({float(width), float(height)}, {float(pixelWidth), float(pixelHeight)});
    } else {
        SizeHeadlessScreen(options);
    }
}
}  // namespace

std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text)
{
    int width = 0, height = 0;
    char separator = 0, rest = 0;
    // The fourth conversion exists only to catch trailing text: "2340x1080" fills exactly three
    // fields, "2340x1080p" fills four and "2340x" two, so the last two are refused.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &separator, &height, &rest) != 3 || separator != 'x')
        return std::nullopt;
    const auto inRange = [](int value) { return value >= 64 && value <= 8192; };
    if (!inRange(width) || !inRange(height)) return std::nullopt;
    return std::pair{width, height};
}

int RunApp(const AppOptions& options)
{
    ApplyPaths(options);
    // A given seed makes the random sequence repeatable. Seeds above the int range wrap, so
    // 4294967295 becomes -1.
    engine::Random::InitState(options.seed ? int(*options.seed) : int(std::random_device{}()));
    // Set before the engine is built, replacing any value already in the environment. Only the
    // explicit option does this; falling back to headless for want of a display leaves the
    // variable alone.
    if (options.headless) ::setenv("SH_AUDIO", "null", 1);

    // The window outlives the engine: the engine's renderer draws through it.
    std::unique_ptr<engine::RenderWindow> window = OpenWindow(options);
    content::RegisterContent();
    engine::Engine engine;
    StartEngineServices(engine, window.get(), options);
    StartFirstScene(engine, options.scene);
    // The auto-player receives the battle request itself, so no launcher is created beside it.
    // Without a seed it uses 1, while the engine's random source takes a fresh one.
    if (options.autoplay)
        game::AutoPlayer::Create(options.seed ? int(*options.seed) : 1, BattleRequest(options), options.battles)
            ->outfit = true;
    else if (!options.battle.empty())
        RequestBattle(options);
    if (!options.press.empty()) game::ButtonPresser::Create(game::ButtonPresser::SplitNames(options.press));

    std::int64_t frames = 0;
    double seconds = 0.0;
    auto last = std::chrono::steady_clock::now();
    while (!engine.IsQuitRequested() && !LimitReached(options, frames, seconds)) {
        float delta = HeadlessFrameDelta();
        if (window) {
            if (!window->PumpEvents(engine, [](const SDL_Event& e) { engine::InputSystem::Get().HandleSdlEvent(e); }))
                break;  // the player closed the window
            const auto now = std::chrono::steady_clock::now();
            // Measured from the start of the previous frame, so the time slept at its end is
            // included.
            delta = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        RequestScreenshots(options, frames);
        engine.Step(delta);
        ++frames;
        // Headless, this adds up fixed steps rather than wall time: at 1/60 s, a limit of 10
        // seconds takes about 600 frames however fast they run.
        seconds += delta;
        if (window) {
            window->Present();
            // The deadline counts from the frame's start, so work already done shortens the sleep:
            // at a target of 60, a frame that took 10 ms sleeps about 6.7 ms. A deadline already
            // past returns at once.
            if (const int target = engine::Time::TargetFrameRate(); target > 0)
                std::this_thread::sleep_until(last + std::chrono::duration<double>(1.0 / target));
        }
    }
    engine.Shutdown();
    return 0;
}

}  // namespace app
