#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class SportPlayerInfo;

// One player card of the loading screen's match view: avatar, flag, name and a loading bar. An opponent's bar
// fills on its own over one to three seconds; the player's follows the real progress.
class LoadingItem : public engine::Behaviour
{
public:
    engine::Ref<engine::Image> _avatarImg;
    engine::Ref<engine::Image> _loadingImg;  // its fill amount is the bar
    engine::Ref<engine::Image> _Count;       // the flag
    engine::Ref<engine::Text> _nameTxt;
    bool _isFinished = true;

    // The player's card shows the save's avatar, flag and name (spInfo is not read); an opponent's card shows
    // spInfo's and starts filling. A missing opponent leaves the card blank and finished, so no load waits on it.
    void Init(const std::shared_ptr<SportPlayerInfo>& spInfo, bool isPlayer);
    void SetLoadingfillAmount(float amount);
};

}  // namespace game
