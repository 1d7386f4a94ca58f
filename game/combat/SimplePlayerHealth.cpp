/*
 * Takes damage for the player and carries it through to death, and also handles invulnerability,
 * the red overlay, circle damage and the healing skill. A hit lowers the health in
 * BattleDataModel, updates the low-health loop and raises the overlay, and at zero calls Die,
 * which credits the killer and then hands over to PlayerDeathFlow or reports defeat.
 * PlayerDeathFlow hides and shows the object this component sits on, so OnEnable doubles as the
 * revive step. The dead flag set here is cleared by that flow.
 */
#include "game/combat/SimplePlayerHealth.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/battle/BattleDataModel.h"
#include "game/battle/GameManager.h"
#include "game/combat/BattleLink.h"
#include "game/combat/PlayerDeathFlow.h"
#include "game/combat/WeaponManager.h"
#include "game/enemies/buffs/CustomEntityLogic.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/core/CallBack.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/data/GameEnum.h"
#include "game/framework/data/SkillData.h"
#include "game/framework/resources/SceneNodePool.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/hud/markers/HurtHUD.h"

#include <algorithm>

namespace game {

namespace {

GameEnum Mode() { return GameEnum(SaveData::Instance().GameEnum); }

}  // namespace

// Falls back to BattleLink until Start has stored the pointer, so damage that arrives earlier
// still has a model to work on.
BattleDataModel& SimplePlayerHealth::Data() { return battleData ? *battleData : BattleLink::Get().GetBattleData(); }

void SimplePlayerHealth::Awake()
{
    HealthManager::Awake();
    engine::AudioListener::SetPause(false);
    hurtHUD = GetSceneObject()->AddComponent<HurtHUD>();
    hurtHUD->Setup(BattleLink::Get().GetBattleHUD(), hurtPrefab, decayFactor, GetTransform());
}

void SimplePlayerHealth::Start()
{
    _isLowHealth = false;
    battleData = &BattleLink::Get().GetBattleData();
    EventCenter::AddListener(EventTypeEnum::UseSkill, CallBack<SkillTypeEnum>(this, &SimplePlayerHealth::UseSkill));
}

// The callback has to be built from the same object and method as in Start for the two to match.
void SimplePlayerHealth::OnDestroy()
{
    EventCenter::RemoveListener(EventTypeEnum::UseSkill, CallBack<SkillTypeEnum>(this, &SimplePlayerHealth::UseSkill));
}

// Runs on the first activation and again after a revive. The first time just grants the
// invulnerability; later times also lift the weapon debuff, remove buffs and play the revive
// sound.
void SimplePlayerHealth::OnEnable()
{
    StartRoutine(WUDI());
    if (isFirst) {
        isFirst = false;
        return;
    }
    if (WeaponManager* holder = WeaponManager::Instance()) holder->UnlockDebuff();
    if (auto* buffs = GetSceneObject()->GetComponent<CustomEntityLogic>()) buffs->RemoveAllBuff();
    AudioManager::Instance()->PlaySound(AudioType::Revive);
}

void SimplePlayerHealth::TakeDamage(int UID, float damage, engine::SceneObject* origin)
{
    ForwardShortHit(UID, damage, origin);
}

void SimplePlayerHealth::TakeDamage(int UID, engine::Vector3 /*location*/, engine::Vector3 /*direction*/, float damage,
                                    engine::Collider* /*bodyPart*/, engine::SceneObject* origin,
                                    float /*headShotRatio*/)
{
    // Tested first, so an invulnerable player gets no marker, sound or overlay either.
    if (_isWuDi) return;
    if (origin && hurtHUD) hurtHUD->DrawHurtUI(origin->GetTransform(), origin->GetInstanceID());
    BattleDataModel& data = Data();
    // Defence is a percentage: 20 damage against defence 25 takes 20 * (1 - 0.25) = 15 points.
    data.SetPlayerHp(data.GetPlayerHp() - damage * (1.0f - data.GetPlayerPropValue().defence / 100.0f));
    // Circle damage repeats several times a second, so it goes without the injury sounds.
    if (UID != CircleUID) {
        AudioManager::Instance()->PlaySound(AudioType::injured1);
        AudioManager::Instance()->PlaySound(engine::Random::Range(0, 2) == 0 ? AudioType::injured2
                                                                             : AudioType::injured3);
    }
    UpdateLowHealth(data.GetPlayerHp());
    // May exceed OverlayMax here; Update clamps it. One hit adds 0.4 and fades at 0.4 a second, so
    // it is gone after about a second.
    alpha += OverlayStep;
    // The dead flag keeps further hits at or below zero health from crediting a second kill.
    if (data.GetPlayerHp() <= 0.0f && !dead) Die(UID);
}

// Acts on crossing the threshold, not on each hit, so the loop is not restarted while health stays
// low. Exactly 30 counts as not low. The source is created on the first crossing and replayed
// afterwards.
void SimplePlayerHealth::UpdateLowHealth(float hp)
{
    if (hp < LowHealth && !_isLowHealth) {
        _isLowHealth = true;
        if (_lowHealthSource)
            _lowHealthSource->Play();
        else
            _lowHealthSource = AudioManager::Instance()->PlayLoopSound(AudioType::lowHealth);
    } else if (hp >= LowHealth && _isLowHealth) {
        _isLowHealth = false;
        if (_lowHealthSource) _lowHealthSource->Stop();
    }
}

// Gives the killer a point and returns the name for the kill message, or an empty string when
// nobody can be credited.
std::string SimplePlayerHealth::CreditKiller(int UID)
{
    GameManager* manager = GameManager::Instance();
    const GameEnum mode = Mode();
    if (mode == GameEnum::MULTIPLAY_MODE || mode == GameEnum::DEATH_MODE) {
        // Recorded even when no opponent is found, because PlayerDeathFlow reads this uid to
        // decide whether an unattended revive may time out.
        BattleLink::Get().SetQPlayerUid(UID);
        if (UID <= PlayerUID) return {};
        const auto& opponents = manager->TwoSportPlayerList;
        const auto killer =
            std::find_if(opponents.begin(), opponents.end(), [UID](const auto& p) { return p && p->UID == UID; });
        if (killer == opponents.end()) {
            engine::Log::Error("the player's killer " + std::to_string(UID) + " is not on the opposing roster");
            return {};
        }
        (*killer)->Score += 1;
        const auto& rivals = SaveData::Instance().BadGuysList;
        if (rivals && std::find(rivals->begin(), rivals->end(), (*killer)->Name) != rivals->end())
            EventCenter::Broadcast(EventTypeEnum::KillPlayerEnemyPhiz, UID);
        return (*killer)->Name;
    }
    // This mode has a single opponent, who gets the point whatever the UID.
    if (mode == GameEnum::MATCH_MODE && manager->FightPlayerInfo) {
        manager->FightPlayerInfo->Score += 1;
        return manager->FightPlayerInfo->Name;
    }
    return {};
}

void SimplePlayerHealth::Die(int UID)
{
    // Set before anything else so that a hit arriving during the steps below cannot enter Die
    // again.
    dead = true;
    if (hurtHUD) hurtHUD->HideAllHurtUI();
    if (_lowHealthSource) _lowHealthSource->Stop();
    // Must come before Revive, whose wait depends on the killer uid stored by this call.
    const std::string killerName = CreditKiller(UID);
    BattleDataModel& data = Data();
    data.SetRedKillCount(data.GetRedKillCount() + 1);
    if (PlayerDeathFlow::ModeRevives(SaveData::Instance().GameEnum)) {
        data.SetPlayerDeathCount(data.GetPlayerDeathCount() + 1);
        BattleLink::Get().SetStreakKillCount(0);
        if (PlayerDeathFlow* flow = PlayerDeathFlow::Instance()) {
            // This deactivates the rig, and with it this component's object, but the rest of Die
            // still runs to the end.
            flow->Revive();
        } else {
            engine::Log::Error("no death flow in this battle: the player cannot be revived");
        }
        EventCenter::Broadcast(EventTypeEnum::FreshDeathModeMoneyShow);
    } else {
        BattleLink::Get().Defeat();
    }
    EventCenter::Broadcast(EventTypeEnum::AddKillSettlement, killerName, SaveData::Instance().PlayerData.PlayerName,
                           false, false);
}

void SimplePlayerHealth::Update()
{
    BattleLink& battle = BattleLink::Get();
    if (battle.IsGameFinished()) {
        if (_lowHealthSource) _lowHealthSource->Stop();
        if (hurtHUD) hurtHUD->HideAllHurtUI();
        return;
    }
    alpha = engine::Mathf::Clamp(alpha - OverlayStep * engine::Time::DeltaTime(), 0.0f, OverlayMax);
    if (damageOverlay) damageOverlay->color = engine::Color(1.0f, 0.0f, 0.0f, alpha);
    if (Mode() == GameEnum::CHICKEN_MODE) ChickenCheck();
}

// Applies 10 damage per 0.2 seconds outside the circle, roughly 50 points a second before defence.
// The timer restarts from zero, so a long frame causes one hit and not several.
void SimplePlayerHealth::ChickenCheck()
{
    _chickenTimer += engine::Time::DeltaTime();
    if (_chickenTimer < CircleCheck) return;
    _chickenTimer = 0.0f;
    BattleLink& battle = BattleLink::Get();
    if (battle.CheckIsOutOfCircle(GetTransform()->GetPosition()))
        TakeDamage(CircleUID, CircleDamage, battle.GetChickenCircle());
}

// Plays a pooled effect on the player and returns it after closeAfter seconds; a path that does
// not load shows nothing.
void SimplePlayerHealth::ShowEffect(const char* path, float closeAfter)
{
    const auto effect = engine::Resources::Load<engine::Template>(path);
    if (!effect) return;
    SceneNodePool* pool = SceneNodePool::Instance();
    engine::SceneObject* shown = pool->CreateObject(effect.get(), GetTransform());
    shown->GetTransform()->SetRotation(engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    pool->CloseSceneNodeDelay(shown, closeAfter);
}

// The flag does not depend on the effect: if the prefab fails to load, the player is still
// invulnerable for the full time.
engine::Routine SimplePlayerHealth::WUDI()
{
    _isWuDi = true;
    engine::Log::Error("生成无敌特效");
    engine::Ref<engine::SceneObject> effect;
    if (const auto wudi = engine::Resources::Load<engine::Template>("Prefabs/UI/Effect/wudi")) {
        effect = SceneNodePool::Instance()->CreateObject(wudi.get(), GetTransform());
        engine::Transform* t = effect->GetTransform();
        t->SetRotation(engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));
        t->SetLocalPosition({0.0f, -0.2f, 0.0f});
        t->SetLocalScale(engine::Vector3::One() * 0.85f);
    }
    co_await engine::WaitForSeconds(InvulnerableSeconds);
    _isWuDi = false;
    if (effect) {
        // Detached first so that the pooled object does not stay under the rig.
        effect->GetTransform()->SetParent(nullptr, true);
        SceneNodePool::Instance()->CloseSceneNodeImmediately(effect.Get());
    }
}

void SimplePlayerHealth::UseSkill(SkillTypeEnum skillType)
{
    if (skillType == SkillTypeEnum::Needle) StartRoutine(NeedleSkill());
}

engine::Routine SimplePlayerHealth::NeedleSkill()
{
    co_await engine::NextFrame();
    MediumManager* medium = MediumManager::Instance();
    const auto& skills = medium->m_skillDatas;
    const auto row = std::find_if(skills.begin(), skills.end(),
                                  [](const auto& s) { return s && s->SkillTypeEnum == SkillTypeEnum::Needle; });
    if (row == skills.end()) {
        engine::Log::Error("no Needle row in the skill table: nothing healed");
        co_return;
    }
    // The skill's damage value serves as a percentage of full health. With health 100 and value 30
    // the heal is 30, and a player at 85 ends at 100 because of the cap below.
    const float heal =
        medium->GetPlayerFinalPropValue().health * medium->GetSkillPropValueByID((*row)->ID).damage / 100.0f;
    BattleDataModel& data = Data();
    data.SetPlayerHp(std::min(data.GetPlayerHp() + heal, data.GetPlayerPropValue().health));
    ShowEffect("Prefabs/UI/Effect/AddHealth", 1.0f);
    AudioManager::Instance()->PlaySound(AudioType::Needle, GetTransform()->GetPosition(), 1.0f);
}

}  // namespace game
