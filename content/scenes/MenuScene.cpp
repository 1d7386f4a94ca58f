#include "content/ContentParts.h"
#include "content/ui/Layout.h"
#include "engine/core/SceneManager.h"

namespace content {

// The menu scene; its menu frame arrives with the menus.
void RegisterMenuScene()
{
    engine::SceneRegistry::Register("界面", 2, [](engine::Scene&) { BuildUICanvas(); });
}

}  // namespace content
