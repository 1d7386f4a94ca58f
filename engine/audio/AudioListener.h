#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

/// The ears of the scene: placed sounds are heard from its object's position and facing. One per scene; with
/// several enabled the first is used (and an error line says so), with none the listener sits at the origin.
/// The static settings act on every source, listener or not.
class AudioListener final : public Behaviour
{
public:
    /// While paused no source's time moves and nothing is heard (a full-screen video, a system dialog).
    static void SetPause(bool paused);
    static bool IsPaused();
    /// Master volume, 0..1, over every source.
    static void SetVolume(float volume);
    static float GetVolume();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
