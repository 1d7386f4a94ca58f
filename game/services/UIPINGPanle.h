#pragma once
#include "game/framework/ui/UIBase.h"

namespace engine {
class Image;
}

namespace game {

// The no-internet panel: no buttons; it stays until the connection's return reloads the menu scene.
class UIPINGPanle : public UIBase
{
public:
    static constexpr float PulseSeconds = 0.6f;

    engine::Image* _Internet = nullptr;  // the internet icon; it pulses to white and back

protected:
    void Start() override;
};

}  // namespace game
