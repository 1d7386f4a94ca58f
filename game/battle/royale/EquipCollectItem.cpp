/*
 * Gives a pickup a random card each time it is enabled, lays it on the ground and broadcasts when
 * the player comes near or leaves. The card stays in _thisCard until something takes it, and
 * _isShow pairs the show and hide broadcasts.
 */
#include "game/battle/royale/EquipCollectItem.h"

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/save/RewardCardItem.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/GetRewardCommon.h"

namespace game {
namespace {
void Show(const engine::Ref<engine::SceneObject>& object, bool shown)
{
    if (object) object->SetActive(shown);
}
}  // namespace

void EquipCollectItem::OnEnable()
{
    RollContent();
    StartRoutine(SettleOnGround());
}

void EquipCollectItem::RollContent()
{
    // Without this reset, a pickup put away before the player's exit was reported would ignore the
    // next OnTriggerEnter.
    _isShow = false;
    // Halved and rounded down: RankLevel 5 gives 2.
    const int increase = SaveData::Instance().RankLevel / 2;
    _thisCard = std::make_shared<RewardCardItem>();
    // _type tells which of _weaponEquip and _equip belongs to this roll; the other is left as it
    // was.
    const bool attachment = engine::Random::Value() < AttachmentOdds;
    if (attachment) {
        _type = CardEnum::WEAPONEQUIP;
        _weaponEquip = GetRewardCommon::Instance().GetAWeaponEquipData(nullptr, false, increase);
        _thisCard->Init(_type, _weaponEquip);
    } else {
        _type = CardEnum::EQUIP;
        _equip = GetRewardCommon::Instance().GetAEquipData(nullptr, false, increase);
        _thisCard->Init(_type, _equip);
    }
    Show(_weaponEquipBox, attachment);
    Show(_equipBox, !attachment);
}

// One frame later, so that the pickup has its place: down onto whatever lies below, upright on its surface.
engine::Routine EquipCollectItem::SettleOnGround()
{
    co_await engine::NextFrame{};
    engine::Transform* transform = GetTransform();
    const auto hit = engine::Physics::Raycast(transform->GetPosition(), engine::Vector3::Down());
    if (!hit) co_return;
    transform->SetPosition(hit->point);
    const engine::Vector3 up = transform->GetUp();
    const engine::Vector3 axis = engine::Vector3::Cross(up, hit->normal);
    // When up and normal are parallel their cross product is near zero and gives no axis to turn
    // about, so the rotation is left alone.
    if (axis.SqrMagnitude() < 1e-8f) co_return;
    const float angle = engine::Vector3::Angle(up, hit->normal);
    // Multiplied from the left, the turn acts in world axes, in which up and normal are measured.
    transform->SetRotation(engine::Quaternion::AngleAxis(angle, axis.Normalized()) * transform->GetRotation());
}

void EquipCollectItem::OnTriggerEnter(engine::Collider& other)
{
    // A second collider tagged "Player" does not repeat the broadcast while the tip is up.
    if (_isShow || !other.GetSceneObject()->CompareTag("Player")) return;
    _isShow = true;
    EventCenter::Broadcast<EquipCollectItem*>(EventTypeEnum::ShowChickenEquipCardTip, this);
}

void EquipCollectItem::OnTriggerExit(engine::Collider& other)
{
    if (!_isShow || !other.GetSceneObject()->CompareTag("Player")) return;
    _isShow = false;
    EventCenter::Broadcast<EquipCollectItem*>(EventTypeEnum::HideChickenEquipCardTip, this);
}

}  // namespace game
