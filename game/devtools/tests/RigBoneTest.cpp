/*
 * Dumps the bone list of a skinned mesh to the log: the count first, then one line per bone in
 * array order.
 */
#include "game/devtools/tests/RigBoneTest.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/enemies/buffs/CustomEntityLogic.h"

#include <string>

namespace game::devtools {

void RigBoneTest::Start() { _logic = GetComponent<CustomEntityLogic>(); }

void RigBoneTest::Update()
{
    if (!engine::Input::GetKeyDown(engine::KeyCode::Space)) return;
    const auto* skin = GetComponent<engine::SkinnedMeshRenderer>();
    if (!skin) return;
    engine::Log::Info(std::to_string(skin->bones.size()));
    // An empty slot still prints a line, so the lines match the count and a line's position gives
    // the bone's index.
    for (const engine::Ref<engine::Transform>& bone : skin->bones)
        engine::Log::Info(bone ? bone->GetName() : std::string("null"));
}

}  // namespace game::devtools
