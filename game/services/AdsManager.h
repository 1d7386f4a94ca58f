#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <functional>
#include <string>

namespace engine {
struct AdError;
struct AdListener;
struct AdPlacement;
}  // namespace engine

namespace game {

// The door to the ad-mediation SDK, placed in the first scene and kept across scene loads. It starts the SDK with
// the build's application key, keeps one interstitial loaded (a new load a moment after every close or failure),
// loads the next rewarded video after a close, and grants what MediumManager::WhitchAds asked for when a video pays.
// While an ad is on screen the game's time stands and the music is silent; both come back when the ad closes or
// fails to show (the SDK ends a stuck ad by a failure). The silence never touches the player's saved mute setting.
// The application's pause reaches the SDK through the platform services, once.
class AdsManager : public engine::Behaviour
{
public:
    static inline engine::Ref<AdsManager> instance;
    static AdsManager* Instance() { return instance.Get(); }

    float waitSecond = 1.0f;              // game seconds before each interstitial load
    engine::RoutineHandle InterstitialC;  // the pending delayed interstitial load

    bool IsVideoReady() const;
    void ShowVideo();
    // Shows one only when the SDK has one ready.
    void ShowInterstitial();
    // Loads a rewarded video for the demand-only instance when none is available.
    void loadRad();
    void myLoadInterstitial();
    // Replaces the pending delayed load by a new one, waitSecond from now.
    void myReloadInterstitial();
    // Grants what MediumManager::WhitchAds asked for, then reports the view.
    void OnRewardedVideoReceivedRewardEvent();
    engine::Routine WaitSomeTime(std::function<void()> action);
    engine::Routine DelayLoadInterstitial();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::AdListener MakeListener();
    void HoldGame();
    void ResumeGame();

    bool holding = false;  // this manager stopped the time and silenced the music for the ad on screen
    float heldTimeScale = 1.0f;
};

}  // namespace game
