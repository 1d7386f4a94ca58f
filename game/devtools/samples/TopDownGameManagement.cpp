#include "game/devtools/samples/TopDownGameManagement.h"

#include "engine/input/Cursor.h"
#include "engine/ui/Texture.h"

namespace game::samples {

void TopDownGameManagement::Awake()
{
    if (!cursorTexture) return;
    // Both coordinates take half the width, as the sample's square cursor was drawn for.
    const float half = static_cast<float>(cursorTexture->GetWidth()) / 2.0f;
    engine::Cursor::SetCursor(cursorTexture, {half, half});
}

}  // namespace game::samples
