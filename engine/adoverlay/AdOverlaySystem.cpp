#include "engine/adoverlay/AdOverlaySystem.h"

#include "engine/adoverlay/AdOverlay.h"
#include "engine/core/Engine.h"
#include "engine/platform/DesktopAdProvider.h"
#include "engine/platform/PlatformServices.h"

namespace engine {

// The services first, so their pump runs before this system's hooks in every frame.
AdOverlaySystem::AdOverlaySystem() { PlatformServices::Get(); }

AdOverlaySystem& AdOverlaySystem::Get() { return Engine::Current().GetSubsystem<AdOverlaySystem>(); }

void AdOverlaySystem::OnAfterUpdate()
{
    // Looked up every frame: a test or the app may swap the provider at any time.
    const auto* ads = dynamic_cast<const DesktopAdProvider*>(&PlatformServices::Get().GetAds());
    const bool showing = ads && ads->GetShowing() != DesktopAdProvider::Showing::Nothing;
    AdOverlay* current = overlay.Get();
    if (!showing) {
        if (current) current->Hide();
        return;
    }
    // A lost overlay (destroyed with everything at a reset) is simply built again.
    if (!current) overlay = current = AdOverlay::Create();
    current->Show(*ads);
}

}  // namespace engine
