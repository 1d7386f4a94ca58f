/*
 * Films a gun model with the preview's own camera and turns the picture into an icon. Create
 * instantiates the prefab, Awake finds the camera, and SaveCamereRenderTexture starts a routine
 * that waits for a drawn frame, reads the render texture, registers the sprite with MediumManager,
 * may pass it to an arsenal card and writes a PNG. The routine ends by switching the camera off or
 * starting the sway, then broadcasts two events. The live picture and the icon come from the same
 * camera target.
 */
#include "game/menus/arsenal/Weapon3DItem.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/File.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageIO.h"
#include "engine/tween/TransformTweens.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/state/MediumManager.h"
#include "game/menus/arsenal/WeaponItem.h"

#include <string_view>

namespace game {

// A name the layer already has is kept.
void Weapon3DItem::NameLayer()
{
    if (engine::LayerMask::LayerToName(Layer).empty()) engine::LayerMask::SetLayerName(Layer, "Weapon3D");
}

std::filesystem::path Weapon3DItem::IconFolder() { return engine::DataPaths::GetPersistentDataPath() / "WeaponIcons"; }

std::filesystem::path Weapon3DItem::IconPath(const std::string& gunName) { return IconFolder() / (gunName + ".png"); }

// Returns null both when nothing could be instantiated and when the prefab's root has no
// Weapon3DItem, so callers check the result.
Weapon3DItem* Weapon3DItem::Create(const std::string& gunName, engine::Transform* parent)
{
    engine::SceneObject* preview = engine::Instantiate("Prefabs/3DWeapon/" + gunName, parent);
    return preview ? preview->GetComponent<Weapon3DItem>() : nullptr;
}

void Weapon3DItem::Awake() { FindCamera(); }

void Weapon3DItem::Start() { FindCamera(); }

// A failed search leaves _itemCamera as it was, so a reference assigned beforehand survives.
void Weapon3DItem::FindCamera()
{
    if (engine::Transform* camera = GetTransform()->Find("Camera"))
        if (auto* found = camera->GetSceneObject()->GetComponent<engine::Camera>()) _itemCamera = found;
}

void Weapon3DItem::OnDestroy()
{
    // The sways loop without end, so they would go on driving pivots that are being destroyed.
    for (engine::Tween& sway : sways)
        sway.Kill();
}

// After RotateAround, child 0 is the sway's pivot, so whatever turns the result turns the pivot
// with the model inside it.
engine::Transform* Weapon3DItem::Model() const
{
    return GetTransform()->GetChildCount() > 0 ? GetTransform()->GetChild(0) : nullptr;
}

void Weapon3DItem::Update()
{
    if (!_isRotate) return;
    // Scaling by the frame time keeps the speed at 10 degrees a second: a frame of 0.02 s turns
    // the model by 0.2 degrees.
    if (engine::Transform* model = Model())
        model->RotateAround(GetTransform()->GetPosition(), engine::Vector3::Up(), 10.0f * engine::Time::DeltaTime());
}

std::shared_ptr<engine::RenderTexture> Weapon3DItem::GetRenderTexture() const
{
    const engine::Camera* camera = _itemCamera.Get();
    // A camera whose target is unset or is another kind of texture also gives null here.
    return camera ? std::dynamic_pointer_cast<engine::RenderTexture>(camera->targetTexture) : nullptr;
}

void Weapon3DItem::SaveCamereRenderTexture(const std::string& gunName, bool closeCamera)
{
    engine::Camera* camera = _itemCamera.Get();
    if (!camera || !GetRenderTexture()) {
        engine::Log::Error("The preview of " + gunName + " has no camera with a render texture; no icon is made");
        return;
    }
    camera->GetSceneObject()->SetActive(true);
    StartRoutine(SaveTexture(gunName, closeCamera));
}

// The name is taken by value because the routine outlives the call that starts it; a reference
// could dangle after the first wait.
engine::Routine Weapon3DItem::SaveTexture(std::string gunName, bool closeCamera)
{
    co_await engine::WaitForSeconds(0.001f);
    // Read what a frame with the camera on has drawn: a preview made this frame has drawn nothing yet.
    co_await engine::WaitForEndOfFrame{};
    // The target is fetched after the waits, since SetNewRenderTexture may have swapped it in the
    // meantime.
    const std::shared_ptr<engine::RenderTexture> picture = GetRenderTexture();
    if (!picture) co_return;
    // ReadPixels works on the active target, so the preview's target is made active for the read
    // and the previous one is put back afterwards.
    const std::shared_ptr<engine::RenderTexture> previous = engine::RenderTexture::GetActive();
    engine::RenderTexture::SetActive(picture);
    auto icon = std::make_shared<engine::Texture2D>(picture->GetWidth(), picture->GetHeight());
    engine::Graphics::ReadPixels(*icon, {0, 0, picture->GetWidth(), picture->GetHeight()}, 0, 0);
    icon->Apply();
    const std::shared_ptr<engine::Sprite> sprite = engine::Sprite::Create(icon);
    // The sprite is registered before the file is written, so a failed write still leaves the icon
    // usable for this run. No wait follows, so by the time the icon filler's polling sees this
    // entry, the write has been tried as well.
    MediumManager::Instance()->AddGunSprites(gunName, sprite);
    if (handsIconToCards) HandOver(gunName, sprite);
    if (!WriteIcon(gunName, *icon)) engine::Log::Error("Cannot write the icon " + IconPath(gunName).string());
    engine::RenderTexture::SetActive(previous);
    if (closeCamera) {
        if (engine::Camera* camera = _itemCamera.Get()) camera->GetSceneObject()->SetActive(false);
    } else {
        RotateAround();
    }
    // The events go out last, when listeners can already find the new sprite in MediumManager.
    EventCenter::Broadcast(EventTypeEnum::OpenWeaponLight);
    EventCenter::Broadcast(EventTypeEnum::FreshMainContentWeapon);
}

namespace {
// Gives the card only if it shows this very gun: a card holding gun A yields null for a picture of
// gun B, as does one without an icon or data.
WeaponItem* CardOf(engine::SceneObject* object, const std::string& gunName)
{
    auto* card = object ? object->GetComponent<WeaponItem>() : nullptr;
    // Another gun's picture (a reward panel's, the icon filler's) never lands on an arsenal card.
    if (!card || !card->weaponIcon || !card->data || card->data->GunName != gunName) return nullptr;
    return card;
}
}  // namespace

void Weapon3DItem::HandOver(const std::string& gunName, const std::shared_ptr<engine::Sprite>& sprite)
{
    MediumManager* medium = MediumManager::Instance();
    // A waiting ClearWeaponItem comes first and ends the hand-over: its request is used up, the
    // preview is hidden, and the selected card is not touched in this call.
    if (WeaponItem* cleared = CardOf(medium->ClearWeaponItem.Get(), gunName)) {
        cleared->weaponIcon->sprite = sprite;
        medium->ClearWeaponItem = nullptr;
        GetSceneObject()->SetActive(false);
        return;
    }
    if (WeaponItem* selected = CardOf(medium->SelectWeaponItem.Get(), gunName)) {
        selected->weaponIcon->sprite = sprite;
        selected->weaponIcon->GetSceneObject()->SetActive(true);
    }
}

bool Weapon3DItem::WriteIcon(const std::string& gunName, const engine::Texture2D& icon)
{
    const std::vector<std::uint8_t> png = engine::ImageIO::EncodeToPNG(icon);
    if (png.empty() || !engine::File::CreateDirectories(IconFolder())) return false;
    // Written aside and renamed, so a reader meets the old icon or the new one; a file a crash breaks is drawn
    // again at the next start, so the icon is not worth a flush to the disk.
    const std::filesystem::path path = IconPath(gunName);
    std::filesystem::path aside = path;
    // The suffix is added to the full name, giving "<GunName>.png.part" in the same folder, so the
    // rename stays within one directory.
    aside += ".part";
    if (!engine::File::WriteBytes(aside, png)) return false;
    std::error_code error;
    // The error_code overload reports a failed rename through the return value instead of
    // throwing.
    std::filesystem::rename(aside, path, error);
    return !error;
}

// Only the camera moves to the new target. An image already showing the old one has to be given
// the returned texture; null means there was no camera or render texture to copy from.
std::shared_ptr<engine::RenderTexture> Weapon3DItem::SetNewRenderTexture()
{
    engine::Camera* camera = _itemCamera.Get();
    const std::shared_ptr<engine::RenderTexture> current = GetRenderTexture();
    if (!camera || !current) return nullptr;
    auto fresh = std::make_shared<engine::RenderTexture>(current->GetDescriptor());
    camera->targetTexture = fresh;
    return fresh;
}

void Weapon3DItem::CloseLight()
{
    if (engine::Camera* camera = _itemCamera.Get(); camera && camera->GetTransform()->GetChildCount() > 0)
        camera->GetTransform()->GetChild(0)->GetSceneObject()->SetActive(false);
}

void Weapon3DItem::SetMat(std::shared_ptr<engine::Texture> texture)
{
    engine::MeshRenderer* renderer = MyMat.Get();
    if (!renderer || renderer->sharedMaterials.empty()) return;
    // The material is used without making a copy, so the texture change reaches whatever else
    // holds the same material object.
    originalMat = renderer->sharedMaterials.front();
    if (originalMat) originalMat->SetTexture("_ceng2", std::move(texture));
}

// Does nothing until SetMat has stored a material. The other axis is read back and kept: with an
// offset of (0.2, 0.5), setting x to 0.7 gives (0.7, 0.5).
void Weapon3DItem::SetXYOffset(bool isX, float value)
{
    if (!originalMat) return;
    engine::Vector2 offset = originalMat->GetTextureOffset("_ceng2");
    (isX ? offset.x : offset.y) = value;
    originalMat->SetTextureOffset("_ceng2", offset);
}

void Weapon3DItem::RotateAround()
{
    engine::Transform* model = Model();
    if (!model) return;
    engine::SceneObject* pivot = engine::SceneObject::Create("temp");
    pivot->SetLayer(GetSceneObject()->GetLayer());
    pivot->GetTransform()->SetParent(GetTransform(), false);
    pivot->GetTransform()->SetLocalPosition(engine::Vector3::Zero());
    // The pivot takes the model's place as child 0, so a second sway nests around the first.
    pivot->GetTransform()->SetAsFirstSibling();
    // The model keeps its world pose while moving under the still unrotated pivot. Turning the
    // pivot first would leave the model 10 degrees off the middle of the sway.
    model->SetParent(pivot->GetTransform(), true);
    pivot->GetTransform()->SetRotation(engine::Quaternion::Euler(0.0f, 10.0f, 0.0f));
    // From +10 degrees the pivot turns to -10 in 2 seconds and back in another 2, at constant
    // speed, until OnDestroy kills the tween.
    sways.push_back(engine::TweenRotation(pivot->GetTransform(), engine::Vector3(0.0f, -10.0f, 0.0f), 2.0f)
                        .SetEase(engine::Ease::Linear)
                        .SetLoops(-1, engine::LoopType::Yoyo));
}

}  // namespace game
