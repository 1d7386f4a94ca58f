/*
 * Runs the player's death and kill announcements from a component outside the rig, because the rig
 * is switched off while the player is dead. A death goes through Revive: DeathAnim leaves a clone
 * in the world and hides the rig, then WaitForRevive waits for the revive flag, restores position
 * and health and shows the rig again. A kill goes through AnnounceKill, which picks a sound and
 * starts a banner routine, both from the streak held by BattleLink. That streak therefore has to
 * be up to date before a kill is announced.
 */
#include "game/combat/PlayerDeathFlow.h"

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"
#include "game/battle/BattleDataModel.h"
#include "game/battle/InitGameManager.h"
#include "game/combat/BattleLink.h"
#include "game/combat/CameraControl.h"
#include "game/combat/SimplePlayerHealth.h"
#include "game/combat/WeaponController.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/data/GameEnum.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/ui/UIManager.h"

#include <array>

namespace game {

namespace {

// The position in this list is the band number that MultiKill computes, so the order matters.
constexpr std::array<const char*, 3> BannerNames{"ui (4)", "ui (5)", "ui (6)"};
constexpr int Pips = 6;
constexpr float BannerScale = 0.7f;
constexpr float BannerGrow = 0.4f;

bool ModeAnnounces() { return PlayerDeathFlow::ModeRevives(SaveData::Instance().GameEnum); }

}  // namespace

void PlayerDeathFlow::Awake() { instance = this; }

// Safe to call again for a new rig: an existing flow is kept and just pointed at the rig passed
// in. Without a battle controller the flow gets an object of its own and no spawn marker, and a
// revive then leaves the rig where it stands.
PlayerDeathFlow* PlayerDeathFlow::Ensure(WeaponController& rig)
{
    PlayerDeathFlow* flow = Instance();
    if (!flow) {
        InitGameManager* battle = InitGameManager::Instance();
        engine::SceneObject* home = battle ? battle->GetSceneObject() : engine::SceneObject::Create("PlayerDeathFlow");
        flow = home->AddComponent<PlayerDeathFlow>();
        if (battle) {
            flow->playerTransform = battle->playerTransform;
            flow->_headShot1Effect = battle->HeadShotEffect();
        }
    }
    flow->FPSController = &rig;
    return flow;
}

bool PlayerDeathFlow::ModeRevives(int gameEnum)
{
    const auto mode = GameEnum(gameEnum);
    return mode == GameEnum::MULTIPLAY_MODE || mode == GameEnum::DEATH_MODE || mode == GameEnum::MATCH_MODE;
}

// From a streak of 3 upwards the streak decides and the head shot is ignored: a head shot at
// streak 5 gives megaKill, one at streak 2 gives headShot. Everything from 10 on shares rampage.
AudioType PlayerDeathFlow::KillSound(int streak, bool isHeadShot)
{
    switch (streak) {
    case 3:
        return AudioType::killingSpree;
    case 4:
        return AudioType::multiKill;
    case 5:
        return AudioType::megaKill;
    case 6:
        return AudioType::dominating;
    case 7:
        return AudioType::godLike;
    case 8:
        return AudioType::massacre;
    case 9:
        return AudioType::unstoppable;
    default:
        break;
    }
    if (streak >= 10) return AudioType::rampage;
    return isHeadShot ? AudioType::headShot : AudioType::normalShot;
}

void PlayerDeathFlow::HeadShot(const std::string& killerName, const std::string& deadName)
{
    AnnounceKill(true, killerName, deadName);
}

void PlayerDeathFlow::NormalShot(const std::string& killerName, const std::string& deadName)
{
    AnnounceKill(false, killerName, deadName);
}

void PlayerDeathFlow::AnnounceKill(bool isHeadShot, const std::string& killerName, const std::string& deadName)
{
    if (!ModeAnnounces()) return;
    PlayKillSound(isHeadShot);
    HeadShot1(killerName, deadName);
}

void PlayerDeathFlow::PlayKillSound(bool isHeadShot)
{
    AudioManager::Instance()->PlaySound(KillSound(BattleLink::Get().GetStreakKillCount(), isHeadShot));
}

// The names are unused here; the banner depends on the streak alone.
void PlayerDeathFlow::HeadShot1(const std::string& /*killerName*/, const std::string& /*deadName*/)
{
    StartRoutine(MultiKill());
    // A flow made without a battle controller starts with no effect object, so it is looked up
    // again on a later kill.
    if (!_headShot1Effect)
        if (const InitGameManager* battle = InitGameManager::Instance()) _headShot1Effect = battle->HeadShotEffect();
    if (!_headShot1Effect) return;
    _headShot1Effect->GetTransform()->SetLocalPosition(_effectShowPos);
    // Stopping and rewinding to time zero lets a kill that follows quickly restart the burst
    // instead of joining one already under way.
    for (auto* particles : _headShot1Effect->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        particles->Stop();
        particles->Simulate(0.0f, true, true);
        particles->Play();
    }
}

engine::Transform* PlayerDeathFlow::Banner(int index) const
{
    return _headShot1Effect ? _headShot1Effect->GetTransform()->Find(BannerNames[std::size_t(index)]) : nullptr;
}

// Shows the banner for the current streak, holds it for BannerStay, then fades its images and
// switches it off. The streak is read once at the start, so a kill during the wait does not change
// which banner this run fades.
engine::Routine PlayerDeathFlow::MultiKill()
{
    const int n = BattleLink::Get().GetStreakKillCount();
    engine::Log::Info("击杀" + std::to_string(n));
    if (n <= 0) co_return;
    // Six kills fill a banner, and the last band takes everything above 12. Streak 6 is band 0
    // with 6 pips, streak 7 is band 1 with 1 pip, and streak 20 is band 2 with a count of 8, which
    // InitKill's loop limits to 6.
    const int band = n <= 6 ? 0 : (n <= 12 ? 1 : 2);
    InitKill(band, n - band * Pips);
    co_await engine::WaitForSeconds(BannerStay);
    engine::Transform* banner = Banner(band);
    if (!banner) co_return;
    // Held as a Ref because the banner may be destroyed before the fade's callback runs.
    const engine::Ref<engine::SceneObject> bannerObject(banner->GetSceneObject());
    for (int child = 0; child < banner->GetChildCount(); ++child) {
        auto* image = banner->GetChild(child)->GetSceneObject()->GetComponent<engine::Image>();
        if (!image) continue;
        auto fade = engine::TweenFade(image, 0.0f, BannerFade);
        // One callback is enough, since the fades share a duration; it hangs on the first child's
        // image.
        if (child == 0)
            fade.OnComplete([bannerObject] {
                if (bannerObject) bannerObject->SetActive(false);
            });
    }
}

// Child 0 of a banner is its backdrop to the count and is on whenever a pip is lit; pip k is child
// k + 1. A banner with fewer children than pips is tolerated, because the lookup then gives null.
void PlayerDeathFlow::InitKill(int killIndex, int showCount)
{
    engine::Transform* banner = Banner(killIndex);
    if (!banner) return;
    const auto pip = [banner](int k) -> engine::SceneObject* {
        return k + 1 < banner->GetChildCount() ? banner->GetChild(k + 1)->GetSceneObject() : nullptr;
    };
    for (int k = 0; k < Pips; ++k) {
        if (k < showCount) {
            // An earlier fade leaves these images at alpha 0, so they must be made opaque again or
            // the banner would come back invisible.
            for (auto* image : banner->GetSceneObject()->GetComponentsInChildren<engine::Image>(true))
                image->color.a = 1.0f;
            banner->SetLocalScale(engine::Vector3::Zero());
            engine::TweenScale(banner, BannerScale, BannerGrow);
            banner->GetSceneObject()->SetActive(true);
            if (banner->GetChildCount() > 0) banner->GetChild(0)->GetSceneObject()->SetActive(true);
            if (auto* shown = pip(k)) shown->SetActive(true);
        } else {
            // Passes for unlit pips also switch off the other banners, which is how the first one
            // gives way to the second at streak 7.
            for (int other = 0; other < int(BannerNames.size()); ++other)
                if (other != killIndex)
                    if (engine::Transform* hidden = Banner(other)) hidden->GetSceneObject()->SetActive(false);
            if (auto* hidden = pip(k)) hidden->SetActive(false);
        }
    }
}

void PlayerDeathFlow::ShowRig(bool shown)
{
    if (FPSController) FPSController->GetSceneObject()->SetActive(shown);
    BattleLink::Get().SetTouchHUDActive(shown);
}

void PlayerDeathFlow::DeathAnim()
{
    if (FPSController && FPSController->deathObj) {
        engine::Transform* rig = FPSController->GetTransform();
        // The clone starts at the rig's pose and is detached before ShowRig hides the rig; left as
        // a child it would disappear with it.
        engine::SceneObject* clone =
            engine::Instantiate(*FPSController->deathObj, rig->GetPosition(), rig->GetRotation(), rig);
        clone->GetTransform()->SetParent(nullptr, true);
        clone->SetActive(true);
        cloneDeathObj = clone;
    }
    AudioManager::Instance()->PlaySound(AudioType::playerDead);
    ShowRig(false);
}

void PlayerDeathFlow::Revive()
{
    // Cleared before the wait starts, because a flag left over from the last revive would end the
    // loop in WaitForRevive at once.
    BattleLink::Get().SetRevived(false);
    DeathAnim();
    StartRoutine(WaitForRevive());
}

// Ends in one of three ways: the revive flag is set, the game finishes, or no killer is recorded
// (uid 0) and the unattended time runs out. In the last case the player is back about 3 + 4 = 7
// seconds after dying.
engine::Routine PlayerDeathFlow::WaitForRevive()
{
    BattleLink& battle = BattleLink::Get();
    co_await engine::WaitForSeconds(ReviveWait);
    if (!battle.IsGameFinished()) UIManager::Instance()->PushPanel(UIPanelType::UIMutilInfoPanel);
    float unattended = 0.0f;
    while (!battle.IsRevived() && !battle.IsGameFinished()) {
        if (battle.GetQPlayerUid() == 0 && unattended >= UnattendedRevive) break;
        co_await engine::NextFrame();
        unattended += engine::Time::DeltaTime();
    }
    // A finished game leaves the rig hidden and the clone in place.
    if (battle.IsGameFinished()) co_return;
    engine::Log::Info(std::string("面板名称：") + "UIMutilInfoPanel");
    UIManager::Instance()->PopPanel("UIMutilInfoPanel");
    if (FPSController) {
        engine::Transform* rig = FPSController->GetTransform();
        if (playerTransform)
            rig->SetPositionAndRotation(playerTransform->GetPosition(), playerTransform->GetRotation());
        if (auto* look = FPSController->GetSceneObject()->GetComponent<CameraControl>()) look->InitRotate();
        // Health is refilled and dead cleared before the rig is shown, so the player is whole by
        // the time the health component's OnEnable runs. While dead stays set, a lethal hit would
        // not start another death.
        BattleDataModel& data = battle.GetBattleData();
        data.SetPlayerHp(data.GetPlayerPropValue().health);
        if (auto* health = FPSController->GetSceneObject()->GetComponent<SimplePlayerHealth>()) health->dead = false;
    }
    ShowRig(true);
    if (cloneDeathObj) engine::Destroy(cloneDeathObj.Get());
}

}  // namespace game
