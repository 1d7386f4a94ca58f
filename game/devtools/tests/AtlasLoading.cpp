/*
 * Walks the list of atlas names, loading and registering those MediumManager does not hold yet.
 */
#include "game/devtools/tests/AtlasLoading.h"

#include "engine/atlas/SpriteAtlasLoader.h"
#include "engine/core/Resources.h"
#include "engine/ui/SpriteAtlas.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/SpriteAtlasEnum.h"

#include <string>

namespace game::devtools {

// `loaded` is a reference that the routine keeps across its waits, so the caller's counter must
// outlive it; DebugManager passes a member.
engine::Routine LoadSpriteAtlases(int& loaded)
{
    for (const std::string_view atlasName : SpriteAtlasNames) {
        const std::string name(atlasName);
        // Waiting before each load spreads the cost over frames instead of blocking one long
        // frame.
        co_await engine::NextFrame();
        MediumManager* medium = MediumManager::Instance();
        if (!medium->m_spriteAtlasDic.contains(name))
            medium->AddSpriteAtlas(name, engine::Resources::Load<engine::SpriteAtlas>("Prefabs/UI/" + name));
        ++loaded;
    }
}

}  // namespace game::devtools
