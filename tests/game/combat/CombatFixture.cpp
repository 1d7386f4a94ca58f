/*
 * Builds the small battle world that the combat tests run in and offers helpers to act on it. The
 * constructor fills the save, layers, content, death flow and floor; SpawnRig then has to run
 * before the rig pointers, PlaceDummy, Gun or Eye can be used. Helpers change the scripted input
 * and advance frames, so the effects can be read when they return. Input and layer names outlive a
 * single fixture, which is why the destructor resets them.
 */
#include "tests/game/combat/CombatFixture.h"

#include "content/ContentRegistry.h"
#include "content/battle/BattleGround.h"
#include "content/ui/Layout.h"
#include "engine/core/Layers.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/CameraControl.h"
#include "game/combat/GunScript.h"
#include "game/combat/PlayerDeathFlow.h"
#include "game/combat/SimplePlayerHealth.h"
#include "game/combat/WeaponController.h"
#include "game/combat/WeaponManager.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"

namespace combat_test {

using engine::SceneObject;
using engine::Vector3;

// Registers this object as the current battle. As a fixture member it is built before the
// CombatFixture constructor body runs, so the link already exists when content and rig are
// created.
TestBattle::TestBattle()
{
    game::PlayerPropValue stats;
    stats.health = 100.0f;
    data.SetPlayerPropValue(stats);
    data.SetPlayerHp(100.0f);
    SetCurrent(this);
}

TestBattle::~TestBattle() { SetCurrent(nullptr); }

void DummyHealth::TakeDamage(int UID, engine::Vector3, engine::Vector3, float damage, engine::Collider* bodyPart,
                             engine::SceneObject* origin, float headShotRatio)
{
    // Hits are recorded and no health is taken off, so a dummy can be struck repeatedly. A hit
    // without a body part gets an empty tag.
    hits.push_back({UID, damage, bodyPart ? bodyPart->GetSceneObject()->GetTag() : "", origin, headShotRatio});
}

CombatFixture::CombatFixture()
{
    // The numbers must agree with the tests, which use SetLayer(10) for targets and masks such as
    // 1 << 10 or 1 << 8.
    engine::LayerMask::SetLayerName(8, "Player");
    engine::LayerMask::SetLayerName(10, "Enemy");
    content::RegisterContent();
    game::SaveData& save = game::SaveData::Instance();
    save.PlayerData.MainWeapon = 1;
    save.PlayerData.SubWeapon = 2;
    save.ShootModeAuto = true;
    save.GameEnum = 1;
    game::MediumManager::Instance();
    content::BuildUICanvas();
    flow = SceneObject::Create("BattleFlow")->AddComponent<game::PlayerDeathFlow>();
    spawnMarker = SceneObject::Create("Player");
    spawnMarker->GetTransform()->SetPosition({0.0f, 0.1f, 0.0f});
    flow->playerTransform = spawnMarker->GetTransform();
    // A block is placed by its centre: one unit thick at y -0.5, its top lies at y 0, and it
    // reaches 40 units each way from the origin.
    Block("Ground", {0.0f, -0.5f, 0.0f}, {80.0f, 1.0f, 80.0f});
    RunFrames(1);  // the tables load
}

CombatFixture::~CombatFixture()
{
    engine::InputSystem::Get().GetScripted().Clear();
    engine::LayerMask::ResetNames();
}

// Kept apart from the constructor so that a test can choose the position or adjust the save first.
// The component pointers stay null until this has run.
void CombatFixture::SpawnRig(Vector3 at)
{
    rig = engine::Instantiate(content::PlayerRigPath, nullptr);
    rig->GetTransform()->SetPosition(at);
    look = rig->GetComponent<game::CameraControl>();
    holder = rig->GetComponentInChildren<game::WeaponManager>();
    health = rig->GetComponent<game::SimplePlayerHealth>();
    flow->FPSController = rig->GetComponent<game::WeaponController>();
    battle.viewCamera = rig->GetTransform()->Find("Arms/Main Camera")->GetSceneObject();
    RunFor(1.0f);  // lands, takes the gun up
}

SceneObject* CombatFixture::Block(const char* name, Vector3 position, Vector3 size)
{
    SceneObject* block = SceneObject::Create(name);
    block->GetTransform()->SetPosition(position);
    block->AddComponent<engine::BoxCollider>()->size = size;
    return block;
}

DummyHealth* CombatFixture::PlaceDummy(float distance, bool headAtEye)
{
    const Vector3 front = rig->GetTransform()->GetForward();
    SceneObject* dummy = SceneObject::Create("Dummy");
    dummy->SetLayer(10);
    auto* receiver = dummy->AddComponent<DummyHealth>();
    // The root is lowered so that the wanted part meets the eye. The head's centre is 1.7 above
    // the root; otherwise the eye meets the body 1.0 up, inside its 0 to 1.4 span. With the eye at
    // 1.6, the root goes to -0.1 or 0.6.
    const float base = Eye() - (headAtEye ? 1.7f : 1.0f);
    dummy->GetTransform()->SetPosition(rig->GetTransform()->GetPosition() + front * distance);
    dummy->GetTransform()->SetPosition(
        {dummy->GetTransform()->GetPosition().x, base, dummy->GetTransform()->GetPosition().z});
    SceneObject* body = SceneObject::Create("Body");
    body->GetTransform()->SetParent(dummy->GetTransform(), false);
    body->GetTransform()->SetLocalPosition({0.0f, 0.7f, 0.0f});
    body->AddComponent<engine::BoxCollider>()->size = {0.6f, 1.4f, 0.4f};
    SceneObject* head = SceneObject::Create("Head");
    head->SetTag("Head");
    head->GetTransform()->SetParent(dummy->GetTransform(), false);
    head->GetTransform()->SetLocalPosition({0.0f, 1.7f, 0.0f});
    // The sphere spans 1.48 to 1.92 above the root and the body ends at 1.4, so the two colliders
    // do not overlap and a level shot meets one of them.
    head->AddComponent<engine::SphereCollider>()->radius = 0.22f;
    body->SetLayer(10);  // a body's parts share its layer
    head->SetLayer(10);
    RunFrames(1);
    return receiver;
}

engine::ScriptedInput& CombatFixture::Input() { return engine::InputSystem::Get().GetScripted(); }

void CombatFixture::Hold(const char* button, float seconds)
{
    Input().PressButton(button);
    RunFor(seconds);
    Input().ReleaseButton(button);
    RunFrames(1);
}

// The second frame runs with the button up, so two taps in a row are two separate presses and not
// one long hold.
void CombatFixture::Tap(const char* button)
{
    Input().PressButton(button);
    RunFrames(1);
    Input().ReleaseButton(button);
    RunFrames(1);
}

game::GunScript* CombatFixture::Gun() const { return holder->GetGunInHand(); }

float CombatFixture::Eye() const { return look->arms->GetTransform()->GetPosition().y; }

}  // namespace combat_test
