/*
 * Once loading has finished, lists the guns without a sprite and films them one after another.
 * Each preview is created, given some frames to register its icon with MediumManager, and
 * destroyed before the next one starts.
 */
#include "game/menus/arsenal/WeaponIconFiller.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/framework/state/MediumManager.h"
#include "game/menus/arsenal/Weapon3DItem.h"

#include <string>
#include <vector>

namespace game {

namespace {
// A preview that delivers no icon within this many frames is given up, so it cannot hold back the
// guns after it.
constexpr int MaxFramesPerIcon = 10;

std::vector<std::string> Missing(const MediumManager& medium)
{
    std::vector<std::string> names;
    for (const auto& gun : medium.m_gunDatas)
        if (gun && !medium.m_gunSpriteDic.contains(gun->GunName)) names.push_back(gun->GunName);
    return names;
}
}  // namespace

void WeaponIconFiller::Start() { StartRoutine(Fill()); }

engine::Routine WeaponIconFiller::Fill()
{
    const auto loaded = [] { return MediumManager::Instance()->IsLoadFinished; };
    co_await engine::WaitUntil(loaded);
    // The names are collected before the loop because the sprite dictionary grows while the loop
    // waits.
    const std::vector<std::string> missing = Missing(*MediumManager::Instance());
    for (const std::string& name : missing) {
        Weapon3DItem* preview = Weapon3DItem::Create(name, nullptr);
        if (!preview) continue;
        // The preview may be destroyed elsewhere during the waits, so it is held by a Ref that is
        // tested again before Destroy.
        const engine::Ref<Weapon3DItem> kept(preview);
        preview->GetTransform()->SetPosition({StandX, 0.0f, 0.0f});
        preview->handsIconToCards = false;
        preview->SaveCamereRenderTexture(name, true);
        for (int frame = 0; frame < MaxFramesPerIcon && !MediumManager::Instance()->m_gunSpriteDic.contains(name);
             ++frame)
            co_await engine::NextFrame{};
        if (kept) engine::Destroy(kept->GetSceneObject());
    }
}

}  // namespace game
