#pragma once
#include "engine/render/RenderWindow.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace bench {

/// Opens a hidden GL window without vSync for a benchmark of the GL renderer; false, with the benchmark skipped and
/// the reason given, when there is no display (run under xvfb-run) or no GL context.
inline bool OpenHiddenGlWindow(benchmark::State& state, engine::RenderWindow& window)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display (run under xvfb-run)");
        return false;
    }
    engine::WindowSettings settings;
    settings.hidden = true;
    settings.vSync = false;
    if (!window.Open(settings)) {
        state.SkipWithError("no GL window");
        return false;
    }
    return true;
}

}  // namespace bench
