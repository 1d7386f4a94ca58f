#include "content/arsenal/ArsenalPanels.h"
#include "content/arsenal/MenuSoldier.h"
#include "content/combat/GunModel.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/data/DataManager.h"
#include "game/framework/data/GunData.h"
#include "game/menus/arsenal/PlayerModelCtrl.h"
#include "game/menus/arsenal/SoldierGrip.h"

#include <string>
#include <utility>
#include <vector>

namespace content {

namespace {
using engine::Color;
using engine::PrimitiveType;
using engine::SceneObject;
using engine::Vector3;

SceneObject* Part(SceneObject& parent, PrimitiveType type, const char* name, Vector3 position, Vector3 scale,
                  Color color)
{
    SceneObject* part = engine::CreatePrimitive(type);
    part->SetName(name);
    part->GetTransform()->SetParent(parent.GetTransform(), false);
    part->GetTransform()->SetLocalPosition(position);
    part->GetTransform()->SetLocalScale(scale);
    part->GetComponent<engine::MeshRenderer>()->GetMaterial()->SetMainColor(color);
    return part;
}

// One hidden model per gun of the table, hung by its grip from the soldier's gun hold, with the points his hands
// take ("RearHand" on the grip, "FrontHand" under the fore-end).
SceneObject* Guns(engine::Transform& gunHold)
{
    SceneObject* content = SceneObject::Create("WeaponContent");
    content->GetTransform()->SetParent(&gunHold, false);
    content->GetTransform()->SetLocalScale(engine::Vector3::One() * 1.15f);
    std::vector<game::GunData> rows;
    if (game::DataManager::Instance()->CreateData(rows))
        engine::Log::Error("the menu soldier holds no gun: the gun table did not load");
    for (const game::GunData& row : rows) {
        SceneObject* gun = SceneObject::Create(row.GunName);
        gun->GetTransform()->SetParent(content->GetTransform(), false);
        const GunHold hold = GunHoldOf(row);
        gun->GetTransform()->SetLocalPosition(-hold.rearHand);
        BuildGunModel(*gun->GetTransform(), row);
        for (const auto& [name, at] : {std::pair{"RearHand", hold.rearHand}, std::pair{"FrontHand", hold.frontHand}}) {
            SceneObject* hand = SceneObject::Create(name);
            hand->GetTransform()->SetParent(gun->GetTransform(), false);
            hand->GetTransform()->SetLocalPosition(at);
        }
        gun->SetActive(false);
    }
    return content;
}

// A backdrop named after a battle mode, with its light "灯光".
SceneObject* Backdrop(SceneObject& root, const char* mode, Color wall, Color light)
{
    SceneObject* backdrop = SceneObject::Create(mode);
    backdrop->GetTransform()->SetParent(root.GetTransform(), false);
    // Wide and tall enough to fill the view behind him on the widest phones (he is turned, so the wall slants away),
    // and down to the floor, so nothing behind it shows under its foot.
    Part(*backdrop, PrimitiveType::Cube, "Wall", {0.0f, 2.9f, -3.0f}, {26.0f, 6.2f, 0.2f}, wall);
    SceneObject* lamp = SceneObject::Create("灯光");
    lamp->GetTransform()->SetParent(backdrop->GetTransform(), false);
    lamp->GetTransform()->SetLocalPosition({0.0f, 2.6f, 1.5f});
    auto* spot = lamp->AddComponent<engine::Light>();
    spot->type = engine::LightType::Point;
    spot->range = 6.0f;
    spot->intensity = 1.4f;
    spot->color = light;
    return backdrop;
}
}  // namespace

void BuildMenuPlayerModel()
{
    SceneObject* root = SceneObject::Create("PlayerModel");
    root->GetTransform()->SetPosition({0.0f, 0.2f, 1.0f});
    // Turned a little off the camera, so his gun points past the viewer and he stays narrow between the cards.
    root->GetTransform()->SetEulerAngles({0.0f, 200.0f, 0.0f});
    auto* ctrl = root->AddComponent<game::PlayerModelCtrl>();
    const MenuSoldier soldier = BuildMenuSoldier(*root->GetTransform());
    ctrl->_playerModel = soldier.root;
    ctrl->_thisAnim = soldier.root->GetComponent<engine::Animator>();
    ctrl->_weaponContent = Guns(*soldier.gunHold);
    soldier.root->GetComponent<game::SoldierGrip>()->weaponContent = ctrl->_weaponContent;
    ctrl->_sceneArr = {Backdrop(*root, "SINGLE_MODE", {0.2f, 0.24f, 0.3f, 1.0f}, {1.0f, 0.9f, 0.75f, 1.0f}),
                       Backdrop(*root, "ZOMBIE_MODE", {0.22f, 0.28f, 0.2f, 1.0f}, {0.7f, 1.0f, 0.7f, 1.0f})};
}

}  // namespace content
