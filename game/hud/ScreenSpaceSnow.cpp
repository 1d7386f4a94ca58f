/*
 * Prepares the material for the snow pass: OnEnable creates it, and GetPassMaterial refreshes its
 * inputs on each call, so changed settings and a moved camera take effect. The returned pointer
 * stays owned by _material.
 */
#include "game/hud/ScreenSpaceSnow.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Texture.h"

namespace game {

void ScreenSpaceSnow::OnEnable()
{
    _material = std::make_shared<engine::Material>(ShaderName);
    // The flag is added to the present mode, so depth textures already requested stay on.
    if (auto* camera = GetSceneObject()->GetComponent<engine::Camera>())
        camera->depthTextureMode = static_cast<engine::DepthTextureMode>(
            static_cast<int>(camera->depthTextureMode) | static_cast<int>(engine::DepthTextureMode::DepthNormals));
}

const engine::Material* ScreenSpaceSnow::GetPassMaterial(const engine::Camera& camera)
{
    // There is no material until the first OnEnable.
    if (!_material) return nullptr;
    _material->SetMatrix("_CamToWorld", camera.GetCameraToWorldMatrix());
    _material->SetColor("_SnowColor", SnowColor * 3.0f);
    _material->SetFloat("_BottomThreshold", BottomThreshold);
    _material->SetFloat("_TopThreshold", TopThreshold);
    _material->SetTexture("_SnowTex", SnowTexture);
    _material->SetFloat("_SnowTexScale", SnowTextureScale);
    return _material.get();
}

}  // namespace game
