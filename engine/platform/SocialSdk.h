#pragma once
#include <functional>

namespace engine {

/// The social-network SDK: initialised once at start, then told of each app activation.
class SocialSdk
{
public:
    virtual ~SocialSdk() = default;
    /// `onInitComplete` runs on the main thread, inside a later Pump.
    virtual void Init(std::function<void()> onInitComplete) = 0;
    virtual bool IsInitialized() const = 0;
    /// Reports an app activation; before initialisation it is dropped with an error line.
    virtual void ActivateApp() = 0;
    virtual void Pump() = 0;
};

}  // namespace engine
