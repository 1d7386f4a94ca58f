#pragma once
#include "engine/core/Engine.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Screen.h"

namespace testing_support {

// A hidden 320 x 180 window drawing `engine`'s frames at that resolution; false when it cannot open. For programs
// that link the renderer.
inline bool OpenTestWindow(engine::RenderWindow& window, engine::Engine& engine)
{
    engine::WindowSettings settings;
    settings.width = 320;
    settings.height = 180;
    settings.hidden = true;
    settings.resizable = false;
    if (!window.Open(settings)) return false;
    window.Attach(engine);
    engine::Screen::SetResolution(settings.width, settings.height, false);
    return true;
}

}  // namespace testing_support
