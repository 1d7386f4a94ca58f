#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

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

    // The player's card shows the save's avatar, flag and name; an opponent's the given ones, and starts filling.
    void Init(int avatar, int country, const std::string& name, bool isPlayer);
    void SetLoadingfillAmount(float amount);
};

}  // namespace game
