#pragma once
#include "engine/platform/SocialSdk.h"

namespace engine {

/// The desktop stand-in: initialises on the next pump and counts activations.
class DesktopSocialSdk final : public SocialSdk
{
public:
    void Init(std::function<void()> onInitComplete) override;
    bool IsInitialized() const override { return initialized; }
    void ActivateApp() override;
    void Pump() override;

    int GetActivationCount() const { return activations; }

private:
    std::function<void()> pendingCompletion;
    bool initializing = false;
    bool initialized = false;
    int activations = 0;
};

}  // namespace engine
