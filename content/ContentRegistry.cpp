#include "content/ContentRegistry.h"

namespace content {

void RegisterContent()
{
    // Scenes and templates register here as the game's subsystems arrive.
}

}  // namespace content
