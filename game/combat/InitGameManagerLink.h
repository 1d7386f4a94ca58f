/*
 * Declares the BattleLink implementation that forwards to the battle controller, so that code
 * written against BattleLink need not know InitGameManager. Callers take it from Running() and
 * test for none before using any other method.
 */
#pragma once
#include "game/combat/BattleLink.h"

namespace game {

// The rig's face of the running battle-scene controller.
class InitGameManagerLink final : public BattleLink
{
public:
    // The link of the running InitGameManager, or none outside a battle.
    static BattleLink* Running();

    bool IsControlDisabled() const override;
    void SetControlDisabled(bool disabled) override;
    bool IsGameFinished() const override;
    // The reference is to the controller's own data, so changes made through it are seen by the
    // whole battle.
    BattleDataModel& GetBattleData() override;
    int GetQPlayerUid() const override;
    void SetQPlayerUid(int uid) override;
    void Defeat() override;
    void SetTouchHUDActive(bool active) override;
    bool IsRevived() const override;
    void SetRevived(bool revived) override;
    int GetStreakKillCount() const override;
    void SetStreakKillCount(int count) override;
    bool CheckIsOutOfCircle(engine::Vector3 position) const override;
    engine::SceneObject* GetChickenCircle() const override;
    engine::SceneObject* GetKillPlayerEnemy() const override;
    void SetPlayMainCamera(engine::SceneObject* camera) override;
    engine::SceneObject* GetPlayerViewCamera() const override;
    engine::Transform* GetBattleHUD() const override;
    // Recomputes the card bonuses from the saved list, so it is to be called after that list
    // changes.
    void FreshChickenCollectEquipProp() override;
};

}  // namespace game
