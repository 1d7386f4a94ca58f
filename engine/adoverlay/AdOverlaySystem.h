#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

namespace engine {

class AdOverlay;

/// Shows the AdOverlay while the desktop ad provider (PlatformServices' ads) is showing an ad, after each frame's
/// Update, so an ad started or closed in an Update is on or off screen in that frame. With another provider (a
/// phone's SDK draws its own ads) it does nothing. Made on first use; the app touches it once at start-up.
class AdOverlaySystem final : public Subsystem
{
public:
    AdOverlaySystem();

    /// The current engine's ad overlay system (made on first use).
    static AdOverlaySystem& Get();

    /// The overlay, built the first time an ad shows; none before.
    AdOverlay* GetOverlay() const { return overlay.Get(); }

    void OnAfterUpdate() override;

private:
    Ref<AdOverlay> overlay;
};

}  // namespace engine
