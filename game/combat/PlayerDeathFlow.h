#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector3.h"
#include "game/framework/audio/AudioType.h"

#include <string>

namespace game {

class WeaponController;

// The battle's side of the player's death: the death clone with its kill camera, the revive after the scoreboard's
// countdown in the modes with revive, and the announcer and streak banner of the player's kills there. It must stay
// active while the rig is hidden, so it lives beside the battle controller; the rig makes it when the battle has
// none (Ensure). The streak and the revive flag are the battle controller's (BattleLink).
class PlayerDeathFlow : public engine::Behaviour
{
public:
    static PlayerDeathFlow* Instance() { return instance.Get(); }

    engine::Ref<engine::SceneObject> cloneDeathObj;
    engine::Ref<engine::Transform> playerTransform;  // the spawn marker "Player"
    engine::Ref<WeaponController> FPSController;
    engine::Ref<engine::SceneObject> _headShot1Effect;  // holds the banners "ui (4)", "ui (5)", "ui (6)"
    engine::Vector3 _effectShowPos{0.0f, 262.0f, -0.1f};

    static constexpr float ReviveWait = 3.0f;
    // A scoreboard with no killer to show counts nothing down; the wait then ends by itself after this long.
    static constexpr float UnattendedRevive = 4.0f;
    static constexpr float BannerStay = 0.8f;
    static constexpr float BannerFade = 0.8f;

    // Kills credited to the player; only the modes with revive announce them.
    void HeadShot(const std::string& killerName, const std::string& deadName);
    void NormalShot(const std::string& killerName, const std::string& deadName);
    void PlayKillSound(bool isHeadShot);
    void HeadShot1(const std::string& killerName, const std::string& deadName);
    void InitKill(int killIndex, int showCount);
    void DeathAnim();
    void Revive();

    static AudioType KillSound(int streak, bool isHeadShot);
    // The battle's death flow, made beside the battle controller (or on its own object) when there is none yet.
    static PlayerDeathFlow* Ensure(WeaponController& rig);
    static bool ModeRevives(int gameEnum);

protected:
    void Awake() override;

private:
    engine::Routine WaitForRevive();
    engine::Routine MultiKill();
    void AnnounceKill(bool isHeadShot, const std::string& killerName, const std::string& deadName);
    engine::Transform* Banner(int index) const;
    void ShowRig(bool shown);

    static inline engine::Ref<PlayerDeathFlow> instance;
};

}  // namespace game
