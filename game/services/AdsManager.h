#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

// The door to the ad-mediation SDK, kept across scene loads. So far only what the ad pacing calls: whether a
// rewarded video is ready, showing one or an interstitial, and the grant when the SDK reports a reward.
// TODO: stopping time and muting the music while an ad shows, and restoring both when it closes or times out,
// come with the online services.
class AdsManager : public engine::Behaviour
{
public:
    static inline engine::Ref<AdsManager> instance;

    bool IsVideoReady() const;
    void ShowVideo();
    // Shows one only when the SDK has one ready.
    void ShowInterstitial();
    // Grants what MediumManager::WhitchAds asked for, then reports the view.
    void OnRewardedVideoReceivedRewardEvent();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
