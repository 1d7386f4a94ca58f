#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/battle/EnemyDemo.h"
#include "game/battle/IAIBody.h"
#include "game/battle/IHealthBar.h"
#include "game/battle/IPlayerRig.h"
#include "game/battle/ITouchControls.h"
#include "game/battle/InitGameManager.h"
#include "game/framework/data/GameEnum.h"
#include "game/framework/ui/UIPanelType.h"
#include "tests/support/EngineFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace battle_test {

// The rig as the controller sees it: it records what it was asked.
class RecordingRig : public engine::Behaviour, public game::IPlayerRig
{
public:
    engine::Text* ammo = nullptr;
    std::vector<bool> stops;  // battleEnded of each StopControl
    int deaths = 0;

    void SetAmmoText(engine::Text* text) override { ammo = text; }
    void StopControl(bool battleEnded) override { stops.push_back(battleEnded); }
    void PlayDeath() override { ++deaths; }
};

class RecordingTouch : public engine::Behaviour, public game::ITouchControls
{
public:
    std::vector<std::pair<int, int>> skills;  // button, skill id
    engine::Ref<engine::Text> bullets;

    engine::Text* BulletText() override { return bullets.Get(); }
    void SetUpSkill(int index, std::shared_ptr<game::SkillData> row) override;
};

class RecordingBody : public engine::Behaviour, public game::IAIBody
{
public:
    float first = 0.0f, second = 0.0f;
    std::shared_ptr<game::SportPlayerInfo> info;
    bool teammate = false;
    int stops = 0;

    void SetData(float HpRadio, float DmgRadio) override { first = HpRadio, second = DmgRadio; }
    void SetData(float damage, std::shared_ptr<game::SportPlayerInfo> record) override
    {
        first = damage;
        info = std::move(record);
    }
    void SetTeammate(bool value) override { teammate = value; }
    std::shared_ptr<game::SportPlayerInfo> Info() const override { return info; }
    void StopAIBehavior() override { ++stops; }
    void CheckMasterMode() override {}
};

class RecordingBar : public engine::Behaviour, public game::IHealthBar
{
public:
    std::vector<int> emoticons;
    std::vector<bool> mvp;

    void ShowEmoticon(int emoID) override { emoticons.push_back(emoID); }
    void ShowMvp(bool show) override { mvp.push_back(show); }
};

// A small battle ground built in the test's scene: a floor, both spawn sides 40 m apart, two stage points, one
// far and one near way point, a goal, a warning and a kill volume; the controller with recording templates.
class BattleControllerFixture : public testing_support::EngineFixture
{
protected:
    BattleControllerFixture();

    static const char* const DefaultLevel;

    // Builds the battle of the mode and runs its first frame.
    void Build(game::GameEnum mode, const std::string& levelJson = DefaultLevel);
    RecordingRig& Rig() { return *controller->FPSController->GetComponent<RecordingRig>(); }
    bool TopIs(game::UIPanelType panel) const;

    game::InitGameManager* controller = nullptr;
    game::EnemyDemo* spawner = nullptr;
};

}  // namespace battle_test
