#pragma once

struct _SDL_Haptic;

namespace engine {

/// The first haptic device SDL finds, opened on first use; without one every call does nothing.
class SdlHaptics
{
public:
    SdlHaptics() = default;
    ~SdlHaptics();
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    void Rumble(int milliseconds);

private:
    bool Open();

    _SDL_Haptic* device = nullptr;
    bool tried = false;
    bool subsystemStarted = false;
};

}  // namespace engine
