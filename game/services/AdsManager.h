#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

// The door to the ad-mediation SDK, kept across scene loads. While an ad is on screen the game's time stands and
// the music is silent; both come back when the ad closes or fails to show (the SDK ends a stuck ad by a failure).
// The silence never touches the player's saved mute setting.
// TODO: the SDK's start-up, the interstitial loading and the rest of the wrapper come with the online services.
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

private:
    void HoldGame();
    void ResumeGame();

    bool holding = false;
    float heldTimeScale = 1.0f;
};

}  // namespace game
