/*
 * Builds the skill button and the skill bar as UI templates. The bar's builder loads the button
 * template and gives it to SkillManager along with an empty container and the slot positions, so
 * the button path must be registered before a bar is built. Night vision is not made from that
 * template: its button is built straight into the bar by the same Button helper. That helper also
 * connects each SkillBase to its cooldown fill and countdown text.
 */
#include "content/skills/SkillParts.h"
#include "content/ui/Layout.h"
#include "engine/core/Color.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/input/TouchButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/combat/SkillBase.h"
#include "game/combat/SkillManager.h"
#include "game/framework/state/MediumManager.h"

#include <iterator>
#include <string>

namespace content {

namespace {

using engine::SceneObject;

constexpr const char* ButtonPath = "Prefabs/UI/SkillButton";

SceneObject* RectChild(SceneObject& parent, const char* name, engine::Vector2 size)
{
    SceneObject* child = SceneObject::Create(name);
    child->GetTransform()->SetParent(parent.GetTransform(), false);
    child->AddComponent<engine::RectTransform>()->SetSizeDelta(size);
    return child;
}

engine::Image* Picture(SceneObject& parent, const char* name, engine::Vector2 size, engine::Color color)
{
    auto* image = RectChild(parent, name, size)->AddComponent<engine::Image>();
    image->color = color;
    // These pictures lie over the button's face, which is the part meant to take the press, so
    // they let the pointer through.
    image->raycastTarget = false;
    return image;
}

// A round button whose press reports its key; the fill shrinks as the cooldown runs.
void Button(SceneObject& root, game::SkillBase& skill, float size)
{
    auto* rect = root.GetComponent<engine::RectTransform>();
    // The template's root arrives without a rectangle, while the night-vision object already has
    // one from CornerChild.
    if (!rect) rect = root.AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({size, size});
    auto* face = root.AddComponent<engine::Image>();
    face->color = {0.1f, 0.12f, 0.14f, 0.7f};
    face->raycastTarget = true;
    root.AddComponent<engine::TouchButton>();
    // All inner sizes derive from `size`: a 120 button gets an 84 icon and a font size of 36, a
    // 100 button gets 70 and 30. The name "Icon" matters, as SkillBar finds this child by it.
    Picture(root, "Icon", {size * 0.7f, size * 0.7f}, engine::Color::White());
    engine::Image* fill = Picture(root, "CD", {size, size}, {0.0f, 0.0f, 0.0f, 0.6f});
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Radial360;
    // Zero means nothing is covered, so a new button looks ready for use.
    fill->fillAmount = 0.0f;
    auto* countdown = RectChild(root, "CDText", {size, size * 0.5f})->AddComponent<engine::Text>();
    countdown->fontSize = int(size * 0.3f);
    countdown->alignment = engine::Text::TextAnchor::MiddleCenter;
    countdown->raycastTarget = false;
    SceneObject* cancel =
        Picture(root, "Cancel", {size * 0.4f, size * 0.4f}, {0.9f, 0.2f, 0.2f, 0.9f})->GetSceneObject();
    cancel->SetActive(false);
    // The skill works on these two directly; the icon is not handed over and has to be looked up.
    skill.image_SkillCD = fill;
    skill.text_SkillCD = countdown;
}

void SkillButton(SceneObject& root) { Button(root, *root.AddComponent<game::SkillBase>(), 120.0f); }

// The bar covers the touch layer; its buttons sit on an arc round the fire button, placed from the bottom-right
// corner (centres, in canvas units left of and above it) so that they stay in thumb reach at any width.
constexpr engine::Vector2 SkillCentres[] = {{-120.0f, 650.0f}, {-260.0f, 640.0f}, {-395.0f, 610.0f}};
// Measured like the centres above: on a canvas 1920 wide this is 1430 units from the left edge and
// 490 from the bottom.
constexpr engine::Vector2 NightVisionCentre{-490.0f, 490.0f};
constexpr float NightVisionSize = 100.0f;

// Both anchors sit on the parent's bottom-right corner, so the size stays fixed and positions
// count from that corner: negative x goes left, positive y goes up.
SceneObject* CornerChild(SceneObject& parent, const char* name, engine::Vector2 size)
{
    SceneObject* child = RectChild(parent, name, size);
    auto* rect = child->GetComponent<engine::RectTransform>();
    rect->SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
    return child;
}

void SkillBar(SceneObject& root)
{
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    auto* bar = root.AddComponent<game::SkillManager>();
    bar->skillPrefab = engine::Resources::Load<engine::Template>(ButtonPath);
    // The container has no size and so is just a point in the corner, which lets the slot centres
    // be used as they are.
    bar->skillContent = CornerChild(root, "SkillContent", {0.0f, 0.0f})->GetTransform();
    bar->CellSize = {120.0f, 120.0f};
    bar->Spacing = {20.0f, 0.0f};
    // Three slots are placed here; night vision is positioned separately below and takes none of
    // them.
    bar->SlotPositions.assign(std::begin(SkillCentres), std::end(SkillCentres));

    SceneObject* night = CornerChild(root, "NightVision", {NightVisionSize, NightVisionSize});
    night->GetComponent<engine::RectTransform>()->SetAnchoredPosition(NightVisionCentre);
    // The skill must exist before Button runs, since Button writes the fill and the countdown into
    // it.
    auto* skill = night->AddComponent<game::SkillBase>();
    Button(*night, *skill, NightVisionSize);
    // Button is what adds the TouchButton, so the key can only be set after that call.
    night->GetComponent<engine::TouchButton>()->SetKey(engine::KeyCode::N);
    // The chosen skills get their icons when the battle sets them up; this one is always night vision.
    night->GetTransform()->Find("Icon")->GetComponent<engine::Image>()->sprite =
        AtlasSprite("SkillAtlas", "NightVision");
    skill->isSkillDurative = true;
    // Both times come from SkillManager's constants, so they are changed there and not here.
    skill->cd = game::SkillManager::NightVisionCd;
    skill->useTime = game::SkillManager::NightVisionUseTime;
    skill->skillType = game::SkillTypeEnum::NightVision;
    // The manager needs this reference because the button is not created from `skillPrefab`.
    bar->NightVisionSkill = skill;
}

}  // namespace

void RegisterSkillBar()
{
    engine::TemplateRegistry::Register(ButtonPath, SkillButton);
    engine::TemplateRegistry::Register("Prefabs/UI/SkillBar", SkillBar);
}

}  // namespace content
