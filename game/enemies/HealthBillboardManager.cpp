/*
 * Runs the billboard above an AI body: side colour, emoticon, MVP mark and facing. Start records
 * the scale, finds the child parts and colours them; after that LateUpdate turns and scales the
 * billboard towards the battle's camera and times the emoticon. Parts are looked up by name and
 * may be missing, so each use tests its pointer first.
 */
#include "game/enemies/HealthBillboardManager.h"

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/enemies/AiBattleLink.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/SpriteAtlasEnum.h"

#include <algorithm>
#include <string>

namespace game {
namespace {
constexpr engine::Color TeamBlue{1.0f / 255.0f, 138.0f / 255.0f, 1.0f, 1.0f};
constexpr engine::Color EnemyRed{254.0f / 255.0f, 62.0f / 255.0f, 62.0f / 255.0f, 1.0f};

// Gives null both when the path leads nowhere and when the object there has no Image.
engine::Image* ImageAt(engine::Transform& root, std::string_view path)
{
    engine::Transform* child = root.Find(path);
    return child ? child->GetSceneObject()->GetComponent<engine::Image>() : nullptr;
}
}  // namespace

void HealthBillboardManager::Start()
{
    // Must be read before FaceCamera first changes the scale, since every later scale is a
    // fraction of this one.
    farScale = GetTransform()->GetLocalScale();
    FindParts();
    if (auto* emoticon = GetTransform()->Find("Emoticon")) emoticon->GetSceneObject()->SetActive(false);
    if (mvpObj) mvpObj->SetActive(false);
    // Needs the images that FindParts has just looked up.
    ApplySideColour();
    isShowingEmo = false;
}

void HealthBillboardManager::FindParts()
{
    engine::Transform& root = *GetTransform();
    emoticonImg = ImageAt(root, "Emoticon/Img");
    if (auto* mvp = root.Find("MVP")) mvpObj = mvp->GetSceneObject();
    hud = ImageAt(root, "HUD");
    bar = ImageAt(root, "Bar");
}

// The side is read from the parent's layer, so the billboard must already hang under its body. Any
// layer other than "Team", or no parent at all, gives the enemy colour.
void HealthBillboardManager::ApplySideColour()
{
    const engine::Transform* parent = GetTransform()->GetParent();
    const bool team = parent && engine::LayerMask::LayerToName(parent->GetSceneObject()->GetLayer()) == "Team";
    const engine::Color side = team ? TeamBlue : EnemyRed;
    if (hud) hud->color = side;
    originalColor = hud ? hud->color : side;
    noAlphaColor = originalColor;
    noAlphaColor.a = 0.0f;
    if (bar) bar->color = originalColor;
    if (hud) hud->color = originalColor;
}

// Restores the full side colours and restarts the decay time, so a bar shown again doesn't keep an
// earlier tint.
void HealthBillboardManager::SetVisible()
{
    GetSceneObject()->SetActive(true);
    decayTimer = 0.0f;
    if (bar) bar->color = originalColor;
    if (hud) hud->color = originalColor;
}

void HealthBillboardManager::ShowEmoticon(int emoticonID)
{
    if (!emoticonImg) return;
    // The image's parent is the "Emoticon" object that Start switched off, so the parent has to be
    // switched on.
    emoticonImg->GetTransform()->GetParent()->GetSceneObject()->SetActive(true);
    emoticonImg->sprite =
        MediumManager::Instance()->GetUISprite(SpriteAtlasEnum::PhizAtlas, "sneer" + std::to_string(emoticonID));
    // A new emoticon during an earlier one gets its full time again.
    _timer = 0.0f;
    isShowingEmo = true;
}

void HealthBillboardManager::ShowMvp(bool active)
{
    if (mvpObj) mvpObj->SetActive(active);
}

// Runs after the Update calls of the frame, so the bar follows the camera movement made there.
void HealthBillboardManager::LateUpdate()
{
    if (GetSceneObject()->IsActiveInHierarchy()) FaceCamera();
    if (isShowingEmo) CountDownEmoticon();
}

void HealthBillboardManager::FaceCamera()
{
    const engine::Transform* camera = AiBattleLink::Current().PlayMainCamera();
    if (!camera) return;
    const engine::Quaternion rotation = camera->GetRotation();
    engine::Transform* self = GetTransform();
    // Looks along the camera's own forward direction instead of at its position, which keeps the
    // bar parallel to the screen even at its edges.
    self->LookAt(self->GetPosition() + rotation * engine::Vector3::Forward(), rotation * engine::Vector3::Up());
    const float distance = engine::Vector3::Distance(self->GetPosition(), camera->GetPosition());
    // From NearDistance outwards the recorded scale holds; closer in it shrinks in proportion, so
    // half that distance gives half the scale. This stops a near bar from growing on the screen.
    self->SetLocalScale(farScale * std::min(1.0f, distance / NearDistance));
}

void HealthBillboardManager::CountDownEmoticon()
{
    _timer += engine::Time::DeltaTime();
    if (_timer <= EmoticonSeconds) return;
    // Hides the same parent object that ShowEmoticon switched on.
    if (emoticonImg) emoticonImg->GetTransform()->GetParent()->GetSceneObject()->SetActive(false);
    _timer = 0.0f;
    isShowingEmo = false;
}

}  // namespace game
