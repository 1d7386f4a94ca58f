#include "game/enemies/MonsterFreezeLook.h"

#include "engine/core/SceneObject.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/enemies/MonsterAgent.h"

namespace game {
namespace {
void Show(MonsterAgent& body, bool frozen)
{
    for (std::size_t i = 0; i < body._skins.size(); ++i) {
        if (auto* plain = body._skins[i].Get()) plain->GetSceneObject()->SetActive(!frozen);
        if (i < body._skins2.size())
            if (auto* ice = body._skins2[i].Get()) ice->GetSceneObject()->SetActive(frozen);
    }
}
}  // namespace

void MonsterFreezeLook::Apply(MonsterAgent& body)
{
    // TODO: make the ice copies once live objects can be copied; until then a frozen body only stands still.
    Show(body, true);
}

void MonsterFreezeLook::Remove(MonsterAgent& body) { Show(body, false); }

}  // namespace game
