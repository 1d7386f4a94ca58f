#pragma once
#include "game/framework/ui/UIBase.h"

namespace content {

// The panel of a kind whose real layout and behaviour come with its own menu: it opens and closes on the stack.
class PlaceholderPanel : public game::UIBase
{};

}  // namespace content
