#pragma once
#include <string>

namespace game {

// A fault that start-up must not go past: a build setting that is missing or malformed, a static table that does
// not load. The first one raised is kept for the rest of the run (of the current engine); the loading screen shows
// it and never lets the next scene in, so the player sees why instead of a bar that never fills.
class StartUpHalt
{
public:
    // Logs "Start-up stopped: " + reason as an error line; a later reason is logged too but the first one is kept.
    static void Raise(const std::string& reason);
    // The first reason, or none while start-up may go on.
    static const std::string* Reason();
    static bool IsRaised() { return Reason() != nullptr; }
};

}  // namespace game
