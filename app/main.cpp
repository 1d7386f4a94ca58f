/*
 * Turns the command line into an AppOptions and returns what RunApp returns as the exit code.
 * Options are bound straight to the struct's fields, so one that is not given keeps the struct's
 * default, or stays empty where the field is optional. Checks run during parsing, before any part
 * of the game starts.
 */
#include "app/AppLoop.h"

#include <CLI/CLI.hpp>

int main(int argc, char** argv)
{
    app::AppOptions options;
    CLI::App cli{"Steel Horde"};
    cli.add_flag("--headless", options.headless, "Run without a window or audio device");
    cli.add_option("--data-dir", options.dataDir, "Persistent data folder (save, icon cache, preferences)");
    cli.add_option("--frames", options.frames, "Quit after this many frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--seconds", options.seconds, "Quit after this many seconds")->check(CLI::NonNegativeNumber);
    cli.add_option("--scene", options.scene, "Scene to start in")->capture_default_str();
    cli.add_option("--seed", options.seed, "Seed of the random source");
    cli.add_option("--deeplink", options.deepLink, "The link the app was opened with");
    cli.add_option("--screenshot", options.screenshot, "Write the last frame as PNG (with --frames)");
    cli.add_option("--screenshot-every", options.screenshotEvery,
                   "With --screenshot, also write a numbered PNG every this many frames")
        ->check(CLI::PositiveNumber);
    // The match is exact and case-sensitive. A new battle mode has to be added to this list too,
    // or parsing refuses its name.
    cli.add_option("--battle", options.battle, "Enter a battle of this mode (a GameEnum name or TUTORIAL)")
        ->check(CLI::IsMember({"SINGLE_MODE", "ZOMBIE_MODE", "MULTIPLAY_MODE", "SURVIVAL_MODE", "DEATH_MODE",
                               "SPDEFENCE_MODE", "MATCH_MODE", "CHICKEN_MODE", "TUTORIAL"}));
    cli.add_option("--level", options.level, "Build index of the battle scene (with --battle)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--stage", options.stage, "Stage or mission row of the battle (with --battle)")
        ->check(CLI::PositiveNumber);
    cli.add_flag("--autoplay", options.autoplay,
                 "Let the auto-player play (the --battle mode, else team matches from the home tab)");
    cli.add_option("--battles", options.battles, "Quit after this many battles have returned to the menu")
        ->check(CLI::PositiveNumber);
    cli.add_option("--press", options.press,
                   "Buttons to press once the menu is up, by object name or path, comma-separated "
                   "(e.g. OpenUIRotatePanel)");
    std::string window;
    // A validator reports success with an empty string and failure with the message to show.
    cli.add_option("--window", window, "Window size as WIDTHxHEIGHT (e.g. 2340x1080 for a phone's aspect)")
        ->check([](const std::string& text) {
            return app::ParseWindowSize(text) ? std::string() : std::string("expected WIDTHxHEIGHT");
        });
    // On a parse error or a help request this macro returns from main, so the game does not start.
    CLI11_PARSE(cli, argc, argv);
    // Without the option the text is empty and does not parse, so both sizes stay 0 and the window
    // keeps its default.
    if (const auto size = app::ParseWindowSize(window)) {
        options.windowWidth = size->first;
        options.windowHeight = size->second;
    }
    return app::RunApp(options);
}
