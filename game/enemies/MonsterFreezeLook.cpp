/*
 * Swaps a frozen body's look by hiding its plain skins and showing copies in an ice material.
 * Apply builds the copies at the first freeze and later freezes reuse them; Remove only flips
 * visibility. The lists live in the MonsterAgent and are matched by index.
 */
#include "game/enemies/MonsterFreezeLook.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Texture.h"
#include "game/enemies/AiBattleLink.h"
#include "game/enemies/MonsterAgent.h"

namespace game {
namespace {
constexpr engine::Color IceRim{84.0f / 255.0f, 157.0f / 255.0f, 238.0f / 255.0f, 0.0f};

void Show(MonsterAgent& body, bool frozen)
{
    for (std::size_t i = 0; i < body._skins.size(); ++i) {
        // Only the plain renderer goes off, since its object may carry other parts; the copy is
        // switched as a whole object.
        if (auto* plain = body._skins[i].Get()) plain->SetEnabled(!frozen);
        if (i < body._skins2.size())
            if (auto* ice = body._skins2[i].Get()) ice->GetSceneObject()->SetActive(frozen);
    }
}

std::shared_ptr<engine::Material> IceMaterial(const std::shared_ptr<engine::Material>& plain)
{
    auto ice = std::make_shared<engine::Material>("RimLight");
    ice->SetColor("_RimColor", IceRim);
    ice->SetFloat("_RimPower", 4.0f);
    // A skin without a material gets a null main texture.
    ice->SetTexture("_MainTex", plain ? plain->GetMainTexture() : nullptr);
    const auto bump = AiBattleLink::Current().FreezeTexture();
    ice->SetTexture("_BumpMap", bump);
    engine::Log::Info("僵尸冰冻材质贴图：" + (bump ? bump->GetName() : std::string()));
    return ice;
}

// Each plain skin gets a copy beside it under the same parent, worn with the ice material.
void MakeIceCopies(MonsterAgent& body)
{
    body._skins.clear();
    body._skins2.clear();
    body._materials.clear();
    // The skins are gathered once, before copies are added, so no copy is copied in turn.
    for (auto* skin : body.GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) {
        engine::SceneObject* copy = engine::Instantiate(skin->GetSceneObject(), skin->GetTransform()->GetParent());
        auto* iceSkin = copy ? copy->GetComponent<engine::SkinnedMeshRenderer>() : nullptr;
        // Skipped before any list grows, so the three stay aligned and this skin remains visible
        // when frozen.
        if (!iceSkin) continue;
        const auto plain = skin->sharedMaterials.empty() ? nullptr : skin->sharedMaterials.front();
        iceSkin->sharedMaterials = {IceMaterial(plain)};
        body._skins.emplace_back(skin);
        body._skins2.emplace_back(iceSkin);
        body._materials.push_back(plain);
    }
}
}  // namespace

void MonsterFreezeLook::Apply(MonsterAgent& body)
{
    if (body._skins2.empty()) MakeIceCopies(body);
    Show(body, true);
}

void MonsterFreezeLook::Remove(MonsterAgent& body) { Show(body, false); }

}  // namespace game
