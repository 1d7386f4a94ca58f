#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Sprite.h"

#include <filesystem>
#include <memory>
#include <string>

namespace game {

// The 3D preview of one gun ("Prefabs/3DWeapon/<GunName>"): child 0 is the model, the child "Camera" films it into
// its render texture (the camera's child 0 is its light), and `MyMat` carries the tattoo layer. It also turns that
// picture into the gun's icon, in memory and in the icon cache on disk.
class Weapon3DItem : public engine::Behaviour
{
public:
    // Previews draw on a layer of their own, which only their cameras and lights see.
    static constexpr int Layer = 30;
    static void NameLayer();
    // <data>/WeaponIcons, and the icon file of a gun there.
    static std::filesystem::path IconFolder();
    static std::filesystem::path IconPath(const std::string& gunName);

    // A preview of the gun under `parent`; none, with an error line, for a name without a template.
    static Weapon3DItem* Create(const std::string& gunName, engine::Transform* parent);

    engine::Ref<engine::MeshRenderer> MyMat;
    engine::Ref<engine::Camera> _itemCamera;
    std::shared_ptr<engine::Material> originalMat;  // none until SetMat
    bool _isRotate = false;
    // Whether a new icon goes to the arsenal card waiting for it; the icon filler's previews wait for none.
    bool handsIconToCards = true;

    // Switches the camera on and, over the next frames, turns its picture into the gun's icon.
    void SaveCamereRenderTexture(const std::string& gunName, bool closeCamera);
    // A fresh target like the current one, for showing several previews of one template at once.
    std::shared_ptr<engine::RenderTexture> SetNewRenderTexture();
    std::shared_ptr<engine::RenderTexture> GetRenderTexture() const;
    void CloseLight();
    // Puts a tattoo texture on the gun, or takes it off with none.
    void SetMat(std::shared_ptr<engine::Texture> texture);
    void SetXYOffset(bool isX, float value);
    // An endless sway of the model, 10° either way.
    void RotateAround();
    // The model: what spins, sways and turns under a drag.
    engine::Transform* Model() const;

    static bool WriteIcon(const std::string& gunName, const engine::Texture2D& icon);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FindCamera();
    engine::Routine SaveTexture(std::string gunName, bool closeCamera);
    void HandOver(const std::string& gunName, const std::shared_ptr<engine::Sprite>& sprite);
    std::vector<engine::Tween> sways;
};

}  // namespace game
