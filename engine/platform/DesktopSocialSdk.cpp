/*
 * Stands in for a social SDK by finishing initialisation in Pump rather than in Init, so the
 * completion callback always arrives later than the call. ActivateApp counts only after that pump.
 */
#include "engine/platform/DesktopSocialSdk.h"
#include "engine/core/Log.h"

#include <utility>

namespace engine {

void DesktopSocialSdk::Init(std::function<void()> onInitComplete)
{
    if (initialized || initializing) {
        // The real SDK calls back every caller; so does this, on the next pump.
        auto previous = std::move(pendingCompletion);
        // Chains the callbacks so that they run in the order of the calls.
        pendingCompletion = [previous, onInitComplete] {
            if (previous) previous();
            if (onInitComplete) onInitComplete();
        };
        // Pump returns early without this flag, and a caller coming after initialisation would
        // never be answered.
        initializing = true;
        return;
    }
    initializing = true;
    pendingCompletion = std::move(onInitComplete);
}

void DesktopSocialSdk::ActivateApp()
{
    if (!initialized) {
        Log::Error("App activation reported before the social SDK finished initialising; dropped");
        return;
    }
    ++activations;
}

void DesktopSocialSdk::Pump()
{
    if (!initializing) return;
    initializing = false;
    if (!initialized) Log::Info("Social SDK: desktop stand-in initialised");
    initialized = true;
    // Emptied before the call, so a callback may call Init again.
    if (auto completion = std::exchange(pendingCompletion, nullptr)) completion();
}

}  // namespace engine
