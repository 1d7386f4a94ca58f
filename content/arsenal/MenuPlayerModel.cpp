#include "content/arsenal/ArsenalPanels.h"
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

#include <string>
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

// A soldier of simple shapes in fatigues, the guns' holder at his hands.
SceneObject* Soldier(SceneObject& root)
{
    const Color fatigues{0.3f, 0.34f, 0.24f, 1.0f}, boots{0.12f, 0.11f, 0.1f, 1.0f}, skin{0.78f, 0.6f, 0.48f, 1.0f};
    SceneObject* soldier = SceneObject::Create("Soldier");
    soldier->GetTransform()->SetParent(root.GetTransform(), false);
    Part(*soldier, PrimitiveType::Cube, "LegLeft", {-0.12f, 0.45f, 0.0f}, {0.16f, 0.9f, 0.2f}, fatigues);
    Part(*soldier, PrimitiveType::Cube, "LegRight", {0.12f, 0.45f, 0.0f}, {0.16f, 0.9f, 0.2f}, fatigues);
    Part(*soldier, PrimitiveType::Cube, "Boots", {0.0f, 0.05f, 0.03f}, {0.42f, 0.1f, 0.3f}, boots);
    Part(*soldier, PrimitiveType::Cube, "Body", {0.0f, 1.2f, 0.0f}, {0.5f, 0.62f, 0.28f}, fatigues);
    Part(*soldier, PrimitiveType::Sphere, "Head", {0.0f, 1.68f, 0.0f}, {0.26f, 0.3f, 0.26f}, skin);
    Part(*soldier, PrimitiveType::Sphere, "Helmet", {0.0f, 1.76f, 0.0f}, {0.3f, 0.2f, 0.3f}, fatigues);
    Part(*soldier, PrimitiveType::Cube, "Arms", {0.0f, 1.22f, 0.22f}, {0.62f, 0.13f, 0.3f}, fatigues);
    return soldier;
}

// One hidden model per gun of the table, held across the chest.
SceneObject* Guns(SceneObject& soldier)
{
    SceneObject* content = SceneObject::Create("WeaponContent");
    content->GetTransform()->SetParent(soldier.GetTransform(), false);
    content->GetTransform()->SetLocalPosition({0.05f, 1.2f, 0.42f});
    content->GetTransform()->SetLocalEulerAngles({0.0f, -75.0f, 0.0f});
    content->GetTransform()->SetLocalScale(Vector3::One() * 1.3f);
    std::vector<game::GunData> rows;
    if (game::DataManager::Instance()->CreateData(rows))
        engine::Log::Error("the menu soldier holds no gun: the gun table did not load");
    for (const game::GunData& row : rows) {
        SceneObject* gun = SceneObject::Create(row.GunName);
        gun->GetTransform()->SetParent(content->GetTransform(), false);
        BuildGunModel(*gun->GetTransform(), row);
        gun->SetActive(false);
    }
    return content;
}

// A backdrop named after a battle mode, with its light "灯光".
SceneObject* Backdrop(SceneObject& root, const char* mode, Color wall, Color light)
{
    SceneObject* backdrop = SceneObject::Create(mode);
    backdrop->GetTransform()->SetParent(root.GetTransform(), false);
    Part(*backdrop, PrimitiveType::Cube, "Wall", {0.0f, 2.0f, 3.0f}, {6.0f, 4.0f, 0.2f}, wall);
    SceneObject* lamp = SceneObject::Create("灯光");
    lamp->GetTransform()->SetParent(backdrop->GetTransform(), false);
    lamp->GetTransform()->SetLocalPosition({0.0f, 2.6f, -1.2f});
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
    root->GetTransform()->SetEulerAngles({0.0f, 180.0f, 0.0f});
    auto* ctrl = root->AddComponent<game::PlayerModelCtrl>();
    ctrl->_playerModel = Soldier(*root);
    ctrl->_weaponContent = Guns(*ctrl->_playerModel.Get());
    ctrl->_sceneArr = {Backdrop(*root, "SINGLE_MODE", {0.2f, 0.24f, 0.3f, 1.0f}, {1.0f, 0.9f, 0.75f, 1.0f}),
                       Backdrop(*root, "ZOMBIE_MODE", {0.22f, 0.28f, 0.2f, 1.0f}, {0.7f, 1.0f, 0.7f, 1.0f})};
}

}  // namespace content
