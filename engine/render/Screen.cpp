/*
 * Reads and writes the ScreenState that RenderSystem holds, with no state of its own. Changes to
 * the resolution or the full-screen flag also raise `changed`, while a new window size is handed
 * on to the state. Sizes and scales out of range are turned away before anything is written.
 */
#include "engine/render/Screen.h"

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"

#include <string>

namespace engine {

int Screen::GetWidth() { return RenderSystem::Get().screen.width; }
int Screen::GetHeight() { return RenderSystem::Get().screen.height; }
bool Screen::IsFullScreen() { return RenderSystem::Get().screen.fullScreen; }

void Screen::SetFullScreen(bool fullScreen)
{
    ScreenState& screen = RenderSystem::Get().screen;
    screen.fullScreen = fullScreen;
    screen.changed = true;
}

void Screen::SetResolution(int width, int height, bool fullScreen)
{
    if (width < 1 || height < 1) {
        Log::Error("A screen resolution of " + std::to_string(width) + "x" + std::to_string(height) +
                   " is refused; the resolution stays.");
        return;
    }
    ScreenState& screen = RenderSystem::Get().screen;
    screen.width = width;
    screen.height = height;
    screen.fullScreen = fullScreen;
    screen.resolutionSet = true;
    // Zero is a value SetResolutionScale refuses, so it marks a size given in pixels and drops an
    // earlier scale.
    screen.resolutionScale = 0.0f;
    screen.changed = true;
}

void Screen::SetResolutionScale(float scale, bool fullScreen)
{
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(scale > 0.0f && scale <= 4.0f)) {
        Log::Error("A resolution scale of " + std::to_string(scale) + " is refused; the resolution stays.");
        return;
    }
    ScreenState& screen = RenderSystem::Get().screen;
    screen.resolutionSet = true;
    screen.resolutionScale = scale;
    screen.fullScreen = fullScreen;
    // FollowWindow takes no arguments, so the new scale has to be in the state before the call.
    screen.FollowWindow();
    screen.changed = true;
}

int Screen::GetWindowWidth() { return RenderSystem::Get().screen.windowWidth; }
int Screen::GetWindowHeight() { return RenderSystem::Get().screen.windowHeight; }

void Screen::SetWindowSize(int width, int height)
{
    if (width < 1 || height < 1) return;  // a minimised window keeps the size it had
    RenderSystem::Get().screen.SetWindowSize(width, height);
}

int Screen::GetNativeWidth() { return RenderSystem::Get().screen.nativeWidth; }
int Screen::GetNativeHeight() { return RenderSystem::Get().screen.nativeHeight; }

}  // namespace engine
