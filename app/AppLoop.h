#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace engine {
class Engine;
}

namespace app {

struct AppOptions
{
    bool headless = false;
    std::string dataDir;
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    std::string scene = "Start";
    std::optional<std::uint32_t> seed;
    std::string deepLink;
    std::string screenshot;              // PNG of the last frame (with frames)
    std::optional<int> screenshotEvery;  // also a numbered PNG beside it every this many frames
    std::string battle;                  // a GameEnum name or TUTORIAL: enter that battle once the menu is up
    std::optional<int> level;            // build index of the battle scene
    std::optional<int> stage;            // stage or mission row of the stage modes
    bool autoplay = false;               // the auto-player plays (the --battle mode, else the home tab's team match)
    std::optional<int> battles;          // quit after this many battles have returned to the menu
    std::string press;    // buttons to press once the menu is up, by object name or path, comma-separated
    int windowWidth = 0;  // the window's size; 0 keeps the default
    int windowHeight = 0;
};

// "2340x1080" as a width and a height (each 64..8192); none for anything else.
std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text);

// Runs the game until the player quits or the frame/second limit is reached, then shuts the engine down the way a
// player's quit does. Returns the process exit code.
int RunApp(const AppOptions& options);

}  // namespace app
