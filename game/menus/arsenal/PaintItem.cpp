/*
 * Fills one tattoo entry, finds the saved gun that wears it, and turns the two button presses into
 * save changes and broadcasts. Init has to run before Fresh, because Fresh writes the tattoo's
 * texture into whatever material the renderer holds at that moment. Fresh stores its search result
 * in saveusedgun and usedgunID, and ClearUse later acts on exactly that gun. The rest of the menu
 * learns of a change through EventCenter.
 */
#include "game/menus/arsenal/PaintItem.h"

#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderTexture.h"
#include "engine/tween/TransformTweens.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/save/GameDefines.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/BindClick.h"

#include <functional>

namespace game {

namespace {
void SetShown(const engine::Ref<engine::SceneObject>& part, bool shown)
{
    if (part) part->SetActive(shown);
}
void SetShown(engine::Component* part, bool shown)
{
    if (part) part->GetSceneObject()->SetActive(shown);
}
// Linear search by ID that skips null rows; callers must handle the nullptr returned for an
// unknown ID.
std::shared_ptr<GunData> GunOf(int id)
{
    for (const auto& gun : MediumManager::Instance()->GetGunDatas())
        if (gun && gun->ID == id) return gun;
    return nullptr;
}
}  // namespace

void PaintItem::Start()
{
    BindClick(btn_Clear, this, std::mem_fn(&PaintItem::ClearUse));
    BindClick(btn_Use, this, std::mem_fn(&PaintItem::UseTatto));
}

// The spin loops without end, so it has to be killed with the entry.
void PaintItem::OnDestroy() { spin.Kill(); }

void PaintItem::Init()
{
    // A repeated call stops here, so the entry keeps one material, one picture and one running
    // tween.
    if (initialised) return;
    initialised = true;
    if (engine::MeshRenderer* renderer = mesh.Get()) {
        auto material = std::make_shared<engine::Material>(shader);
        material->SetFloat(Shine, SampleShine);
        material->SetFloat(TattooBrightness, SampleTattooBrightness);
        // The colour has to be read before the next line replaces the material it comes from.
        if (const auto base = renderer->GetSharedMaterial()) material->SetColor("_Color", base->GetColor("_Color"));
        renderer->sharedMaterials = {material};
    }
    // Camera3D draws into this texture and Icon_Paint displays it, so both must be given the same
    // object.
    auto picture = std::make_shared<engine::RenderTexture>(PictureWidth, PictureHeight, 3);
    if (Camera3D) Camera3D->targetTexture = picture;
    if (Icon_Paint) Icon_Paint->texture = picture;
    // Each loop adds a full 360 degrees in 2 seconds at constant speed, so a restart begins where
    // the last turn ended and shows no jump.
    if (Item3D)
        spin = engine::TweenLocalRotation(Item3D->GetTransform(), engine::Vector3(0.0f, 0.0f, 360.0f), 2.0f,
                                          engine::RotateMode::LocalAxisAdd)
                   .SetEase(engine::Ease::Linear)
                   .SetLoops(-1, engine::LoopType::Restart);
}

void PaintItem::Fresh(const std::string& name, int nowID, bool isFirstGet)
{
    tattoName = name;
    tattoID = nowID;
    if (engine::MeshRenderer* renderer = mesh.Get())
        if (const auto material = renderer->GetSharedMaterial())
            material->SetTexture(SampleTexture, engine::Resources::Load<engine::Texture2D>(
                                                    std::string(GameDefines::PREFAB_DIRECTORY_TATTO) + name));
    if (isFirstGet) {
        SetShown(Select, false);
        SetShown(mainGunUsed, false);
        SetShown(btn_Use.Get(), false);
        return;
    }
    // Forget the gun of the previous tattoo first, or a failed search would leave ClearUse
    // pointing at it.
    saveusedgun = nullptr;
    const SaveData& save = SaveData::Instance();
    if (save.SaveGunDataDic)
        for (const auto& [id, gun] : *save.SaveGunDataDic)
            if (gun && gun->TattoID == nowID) {
                saveusedgun = gun;
                usedgunID = id;
                break;
            }
    if (!saveusedgun) {
        SetShown(Select, false);
        SetShown(mainGunUsed, false);
        SetShown(btn_Use.Get(), true);
        return;
    }
    SetShown(btn_Use.Get(), false);
    if (text_GunName)
        if (const auto gun = GunOf(usedgunID)) text_GunName->text = gun->GunName;
    SetShown(Select, true);
    SetShown(mainGunUsed, usedgunID == save.PlayerData.MainWeapon);
}

// Saves nothing itself: the tattoo's name and position go out with SetSelectObjTexture, ahead of
// the two refresh broadcasts. saveusedgun is left alone here, as Fresh is what fills it.
void PaintItem::UseTatto()
{
    AudioManager::Instance()->PlaySound(AudioType::equip);
    if (text_GunName)
        if (const auto gun = GunOf(SaveData::Instance().PlayerData.MainWeapon)) text_GunName->text = gun->ShowName;
    EventCenter::Broadcast<std::string, int>(EventTypeEnum::SetSelectObjTexture, tattoName, tattoID);
    SetShown(Select, true);
    SetShown(btn_Use.Get(), false);
    EventCenter::Broadcast(EventTypeEnum::FreshAllShowPaint);
    EventCenter::Broadcast(EventTypeEnum::FreshMainWeaponIcon);
}

void PaintItem::ClearUse()
{
    AudioManager::Instance()->PlaySound(AudioType::click);
    // ClearUse empties saveusedgun below, so a second press only plays the click.
    if (!saveusedgun) return;
    // The pointer is shared with the save's dictionary, so these writes change the saved record
    // itself; -1 stands for no tattoo.
    saveusedgun->Tatto.clear();
    saveusedgun->TattoID = -1;
    saveusedgun = nullptr;
    SetShown(Select, false);
    SetShown(btn_Use.Get(), true);
    // usedgunID outlives the reset of saveusedgun. If gun 5 wore the tattoo and the main weapon is
    // 3, the other branch runs and sends 5.
    if (usedgunID == SaveData::Instance().PlayerData.MainWeapon) {
        EventCenter::Broadcast<std::string, int>(EventTypeEnum::SetSelectObjTexture, std::string(), -1);
        EventCenter::Broadcast(EventTypeEnum::FreshMainWeaponIcon);
    } else {
        EventCenter::Broadcast<int>(EventTypeEnum::ClearOtherWeaponTatto, usedgunID);
    }
    EventCenter::Broadcast(EventTypeEnum::FreshAllShowPaint);
}

}  // namespace game
