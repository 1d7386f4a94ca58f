/*
 * Plays a fixed-strength rumble on SDL's first haptic device, which Open sets up at the first
 * Rumble with a positive duration.
 */
#include "engine/platform/SdlHaptics.h"
#include "engine/core/Log.h"

#include <SDL.h>

namespace engine {
namespace {
constexpr float RumbleStrength = 0.75f;
}

SdlHaptics::~SdlHaptics()
{
    // The device must be closed before the subsystem it belongs to shuts down.
    if (device) SDL_HapticClose(device);
    if (subsystemStarted) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHaptics::Rumble(int milliseconds)
{
    if (milliseconds <= 0 || !Open()) return;
    SDL_HapticRumblePlay(device, RumbleStrength, Uint32(milliseconds));
}

bool SdlHaptics::Open()
{
    if (tried) return device != nullptr;
    // Set before the attempt, so a failure is remembered and neither retried nor logged again.
    tried = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        Log::Info(std::string("No haptics (") + SDL_GetError() + "); vibration does nothing");
        return false;
    }
    subsystemStarted = true;
    if (SDL_NumHaptics() > 0) device = SDL_HapticOpen(0);
    if (device && SDL_HapticRumbleInit(device) != 0) {
        // A device that cannot rumble counts as none.
        SDL_HapticClose(device);
        device = nullptr;
    }
    if (!device) Log::Info("No haptic device; vibration does nothing");
    return device != nullptr;
}

}  // namespace engine
