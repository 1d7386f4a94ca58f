#pragma once
#include "engine/ui/PointerSource.h"

#include <vector>

namespace engine {

/// The UI's pointers from the current engine's input: every finger, and the mouse's left button when a mouse is
/// present and the cursor is not locked (a locked cursor aims the game, not the interface).
class InputPointerSource final : public PointerSource
{
public:
    std::span<const PointerSample> ReadPointers() override;

private:
    std::vector<PointerSample> samples;  // reused each frame
};

}  // namespace engine
