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
    /// Draws at width x height from the next frame on; sizes below 1 are refused with an error line.
    static void SetResolution(int width, int height, bool fullScreen);
    /// The display's own size in pixels.
    static int GetNativeWidth();
    static int GetNativeHeight();
};

}  // namespace engine
