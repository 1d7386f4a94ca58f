/*
 * Fetches the particle material once in Awake and slides its texture offset on every enable;
 * without a material, Awake logs an error and OnEnable does nothing.
 */
#include "game/framework/ui/widgets/ScanLightByMat.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialTweens.h"
#include "engine/render/ParticleSystemRenderer.h"

namespace game {

void ScanLightByMat::Awake()
{
    if (auto* renderer = GetComponent<engine::ParticleSystemRenderer>()) _thisMat = renderer->GetMaterial();
    if (!_thisMat)
        engine::Log::Error("ScanLightByMat on '" + GetSceneObject()->GetName() +
                           "' has no particle material to sweep.");
}

void ScanLightByMat::OnEnable()
{
    if (!_thisMat) return;
    // The last sweep left the offset at -0.7, so without this reset the next would have no
    // distance to cover.
    _thisMat->SetMainTextureOffset({0.0f, 0.0f});
    engine::TweenTextureOffset(_thisMat, {-0.7f, 0.0f}, SweepSeconds, "_MainTex", GetSceneObject());
}

}  // namespace game
