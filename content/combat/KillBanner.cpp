/*
 * Registers the template for the kill-streak effect and builds it out of UI images. KillBanner
 * makes three banners that differ in name and colours; each holds a background plate and six
 * skulls. Banners and skulls start switched off, so the effect shows nothing until a banner and
 * the wanted number of skulls are activated.
 */
#include "content/combat/CombatParts.h"
#include "content/ui/Layout.h"
#include "content/ui/UISprites.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <array>
#include <string>

namespace content {

namespace {

using engine::SceneObject;

// The effect is tilted back on the battle canvas; each banner turns to face the player again.
constexpr float FaceTheView = 108.0f;
constexpr int Pips = 6;

// Adds an image child, sized and placed relative to the parent. Its raycastTarget is off so that
// it does not swallow touches meant for controls under it.
engine::Image* Plate(SceneObject& parent, const std::string& name, engine::Vector2 size, engine::Vector2 at,
                     engine::Color color, std::shared_ptr<engine::Sprite> sprite)
{
    SceneObject* plate = SceneObject::Create(name);
    auto* rect = plate->AddComponent<engine::RectTransform>();
    plate->GetTransform()->SetParent(parent.GetTransform(), false);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    auto* image = plate->AddComponent<engine::Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    image->raycastTarget = false;
    return image;
}

void Banner(SceneObject& root, int band, engine::Color plate, engine::Color pip)
{
    // Bands 0 to 2 give the names "ui (4)" to "ui (6)".
    SceneObject* banner = SceneObject::Create("ui (" + std::to_string(4 + band) + ")");
    banner->AddComponent<engine::RectTransform>()->SetSizeDelta({420.0f, 110.0f});
    banner->GetTransform()->SetParent(root.GetTransform(), false);
    banner->GetTransform()->SetLocalEulerAngles({FaceTheView, 0.0f, 0.0f});
    // A rounded plate holding one skull per kill of the streak's band.
    Plate(*banner, "Background", {330.0f, 64.0f}, {}, plate, RoundedRectSprite())->type = engine::Image::Type::Sliced;
    // Skulls are 50 apart and centred: k = 0 gives -125 and k = 5 gives 125. With their width of
    // 42 they reach 146 each way, inside the plate's 165. The 2.5 is (Pips - 1) / 2, so it has to
    // change along with Pips.
    for (int k = 0; k < Pips; ++k)
        Plate(*banner, "Pip" + std::to_string(k + 1), {42.0f, 42.0f}, {(float(k) - 2.5f) * 50.0f, 0.0f}, pip,
              AtlasSprite("OtherAtlas", "HudSkull"))
            ->GetSceneObject()
            ->SetActive(false);
    banner->SetActive(false);
}

void KillBanner(SceneObject& root)
{
    root.AddComponent<engine::RectTransform>()->SetSizeDelta({420.0f, 110.0f});
    // Bronze, silver and gold skulls on a dark plate of the same hue.
    Banner(root, 0, {0.22f, 0.13f, 0.07f, 0.85f}, {0.95f, 0.62f, 0.3f, 1.0f});
    Banner(root, 1, {0.16f, 0.17f, 0.2f, 0.85f}, {0.9f, 0.92f, 0.96f, 1.0f});
    Banner(root, 2, {0.25f, 0.19f, 0.03f, 0.85f}, {1.0f, 0.86f, 0.25f, 1.0f});
}

}  // namespace

void RegisterKillBanner() { engine::TemplateRegistry::Register("Prefabs/UI/Effect/HeadShot 1", KillBanner); }

}  // namespace content
