#pragma once

namespace engine {

/// The screen the game draws to: the render resolution (the window's size, or what SetResolution asked for, drawn
/// smaller and scaled up to the window) and the full-screen flag. Headless, 1920 x 1080.
class Screen
{
public:
    static int GetWidth();
    static int GetHeight();
    static bool IsFullScreen();
    static void SetFullScreen(bool fullScreen);
    /// Draws at width x height from the next frame on, whatever the window's size; sizes below 1 are refused with
    /// an error line.
    static void SetResolution(int width, int height, bool fullScreen);
    /// Draws at the window's size times `scale` (truncated), following the window when it changes size; scales
    /// outside (0, 4] are refused with an error line.
    static void SetResolutionScale(float scale, bool fullScreen);
    /// The window's drawable size in pixels (a phone's screen; 1920 x 1080 headless), whatever the resolution.
    static int GetWindowWidth();
    static int GetWindowHeight();
    /// The window changed size (the window calls it; headless, tests stand in for a resized window).
    static void SetWindowSize(int width, int height);
    /// The display's own size in pixels.
    static int GetNativeWidth();
    static int GetNativeHeight();
};

}  // namespace engine
