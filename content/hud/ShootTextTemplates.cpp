/*
 * Registers what a floating damage number is put together from: a row that centres its children,
 * and one small template per sign and digit for each of two looks. A character's key serves twice,
 * as the end of its template path and as its sprite name in NumberAtlas, so a look is added by one
 * RegisterLook call plus sprites named to match.
 */
#include "content/hud/HudContent.h"
#include "content/ui/Layout.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorAssets.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/damagetext/ShootTextComponent.h"
#include "game/hud/damagetext/ShootTextProController.h"
#include "game/hud/damagetext/TextAnimationType.h"

#include <string>

namespace content {

namespace {

using engine::SceneObject;
using engine::Vector2;

// A damage number's row of sign and digit images, popped in by its animator.
void ShootText(SceneObject& root)
{
    root.AddComponent<engine::RectTransform>()->SetSizeDelta({300.0f, 100.0f});
    root.AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    auto* row = root.AddComponent<engine::HorizontalLayoutGroup>();
    // Without control or expansion by the layout, each image keeps the size that NumberImage gave
    // it.
    row->childControlWidth = row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    row->childAlignment = engine::text::TextAnchor::MiddleCenter;
    // Negative spacing makes neighbours overlap: two digits 44 wide take 80 units, not 88.
    row->spacing = -8.0f;
    root.AddComponent<engine::Animator>()->SetRuntimeAnimatorController(
        engine::AnimatorAssets::LoadController(engine::Resources::GetAssetsRoot(), "Animators/ShootText"));
    root.AddComponent<game::ShootTextComponent>();
}

// One sign or digit: its picture sits on the child "Text", which takes the number's colour.
void NumberImage(SceneObject& root, const std::string& sprite, Vector2 size)
{
    root.AddComponent<engine::RectTransform>()->SetSizeDelta(size);
    engine::Image* face =
        AddImage(root, "Text", {0.0f, 0.0f}, engine::Color::White(), AtlasSprite("NumberAtlas", sprite));
    // Anchors at opposite corners with a zero size stretch the picture over the root, so the size
    // is set in one place.
    RectOf(*face->GetSceneObject())->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    face->raycastTarget = false;
}

void RegisterLook(game::TextAnimationType look, Vector2 size)
{
    const std::string name(game::EnumName(look));
    // For an enum name N the keys are N_operator_plus, N_operator_minus and N_NumberImage_0 to
    // N_NumberImage_9, twelve in all.
    std::vector<std::string> keys = {name + "_operator_plus", name + "_operator_minus"};
    for (char digit = '0'; digit <= '9'; ++digit)
        keys.push_back(name + "_NumberImage_" + digit);
    // The lambda copies key and size, because the list is gone once this function returns.
    for (const std::string& key : keys)
        engine::TemplateRegistry::Register("Prefabs/" + key,
                                           [key, size](SceneObject& root) { NumberImage(root, key, size); });
}

}  // namespace

void RegisterShootTextTemplates()
{
    engine::TemplateRegistry::Register(game::ShootTextProController::ShootTextPath, ShootText);
    RegisterLook(game::TextAnimationType::Normal, {44.0f, 66.0f});
    RegisterLook(game::TextAnimationType::Burst, {56.0f, 84.0f});
}

}  // namespace content
