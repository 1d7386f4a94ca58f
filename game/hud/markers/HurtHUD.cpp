/*
 * Shows on the canvas where the player is being hit from, with one fading marker per key.
 * DrawHurtUI adds a marker or renews the one its key already has; Update turns each towards its
 * shot's origin, lowers its alpha and removes it at zero. Setup must come first: without a canvas,
 * a player and a template no marker is made.
 */
#include "game/hud/markers/HurtHUD.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace game {

void HurtHUD::Setup(engine::Transform* canvasIn, std::shared_ptr<engine::Template> hurtPrefab, float decay,
                    engine::Transform* playerIn)
{
    canvas = engine::Ref<engine::Transform>(canvasIn);
    hurtTemplate = std::move(hurtPrefab);
    decayFactor = decay;
    player = engine::Ref<engine::Transform>(playerIn);
    hurtUIdata.clear();
    if (engine::Camera* main = engine::Camera::GetMain()) cam = engine::Ref<engine::Transform>(main->GetTransform());
}

engine::Vector3 HurtHUD::CamForward() const
{
    // Setup may have found no main camera; then the player's own facing serves, and without a
    // player the world's forward.
    if (cam) return cam->GetForward();
    return player ? player->GetForward() : engine::Vector3::Forward();
}

void HurtHUD::DrawHurtUI(engine::Transform* shotOrigin, int key)
{
    // A known key makes no second marker: the old one goes back to full alpha and keeps its stored
    // origin.
    if (const auto known = hurtUIdata.find(key); known != hurtUIdata.end()) {
        // Hidden by a death or the battle's end, it shows again with the next hit.
        if (engine::Image* image = known->second.hurtImg.Get()) {
            image->color.a = 1.0f;
            image->GetSceneObject()->SetActive(true);
        }
        return;
    }
    if (!shotOrigin || !player || !hurtTemplate || !canvas) return;
    engine::SceneObject* marker = engine::Instantiate(*hurtTemplate, canvas.Get());
    auto* image = marker->GetComponent<engine::Image>();
    if (!image) {
        engine::Log::Error("HurtHUD: the damage marker '" + hurtTemplate->GetName() + "' has no image; none drawn");
        // The marker is already on the canvas but not in the map, so nothing here would remove it
        // later.
        engine::Destroy(marker);
        return;
    }
    SetRotation(*image, CamForward(), shotOrigin->GetPosition() - player->GetPosition());
    hurtUIdata[key] = HurtData{engine::Ref<engine::Transform>(shotOrigin), engine::Ref<engine::Image>(image)};
}

void HurtHUD::HideAllHurtUI()
{
    for (auto& [key, data] : hurtUIdata)
        if (engine::Image* image = data.hurtImg.Get()) image->GetSceneObject()->SetActive(false);
}

float HurtHUD::ArrowAngle(engine::Vector3 camForward, engine::Vector3 direction)
{
    // Heights are dropped, so only the bearing counts: a shot from straight ahead gives 0, from
    // behind 180, and from the side 90 with a sign that tells which side.
    const engine::Vector3 from{direction.x, 0.0f, direction.z};
    const engine::Vector3 to{camForward.x, 0.0f, camForward.z};
    return engine::Vector3::SignedAngle(from, to, engine::Vector3::Up());
}

void HurtHUD::SetRotation(engine::Image& hurtImg, engine::Vector3 camForward, engine::Vector3 direction)
{
    engine::Transform* t = hurtImg.GetTransform();
    const engine::Vector3 euler = t->GetEulerAngles();
    t->SetRotation(engine::Quaternion::Euler(euler.x, euler.y, ArrowAngle(camForward, direction)));
}

engine::Color HurtHUD::GetUpdatedAlpha(engine::Color color) const
{
    // decayFactor is the alpha lost per second: at 0.5 a full marker lasts 2 s.
    color.a -= decayFactor * engine::Time::DeltaTime();
    return color;
}

void HurtHUD::Update()
{
    // Keys are collected first, because erasing from hurtUIdata inside the loop would break the
    // iteration.
    toRemoveKeys.clear();
    for (auto& [key, data] : hurtUIdata) {
        engine::Image* image = data.hurtImg.Get();
        if (!image) {
            toRemoveKeys.push_back(key);
            continue;
        }
        // With the origin or the player gone, the marker keeps its last angle and still fades.
        if (const engine::Transform* origin = data.shotOrigin.Get(); origin && player)
            SetRotation(*image, CamForward(), origin->GetPosition() - player->GetPosition());
        image->color = GetUpdatedAlpha(image->color);
        if (image->color.a <= 0.0f) toRemoveKeys.push_back(key);
    }
    for (const int key : toRemoveKeys)
        DestroyHurtUI(key);
}

void HurtHUD::DestroyHurtUI(int key)
{
    const auto found = hurtUIdata.find(key);
    if (found == hurtUIdata.end()) return;
    if (engine::Image* image = found->second.hurtImg.Get()) engine::Destroy(image->GetSceneObject());
    hurtUIdata.erase(found);
}

}  // namespace game
