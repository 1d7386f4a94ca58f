#pragma once
#include "game/framework/ui/UIBase.h"

#include <functional>

namespace content {

// The panel of a kind whose real layout and behaviour come with its own menu: it opens and closes on the stack,
// naming its kind, and a dialog kind closes from its back button.
class PlaceholderPanel : public game::UIBase
{
public:
    std::function<void()> onExit;  // what the real panel's closing would release (an overlay flag)

    void OnExit() override
    {
        if (onExit) onExit();
    }
};

}  // namespace content
