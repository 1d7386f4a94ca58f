#pragma once
#include "engine/core/Behaviour.h"
#include "game/battle/IAIBody.h"

#include <memory>

namespace content {

// The body of a bot or zombie until the enemies' own templates are registered: it keeps what the spawner gave it
// and stands still.
class StandInBody : public engine::Behaviour, public game::IAIBody
{
public:
    float hpRadio = 0.0f;
    float dmgRadio = 0.0f;
    float damage = 0.0f;
    std::shared_ptr<game::SportPlayerInfo> info;
    bool teammate = false;
    bool stopped = false;
    int masterChecks = 0;

    void SetData(float HpRadio, float DmgRadio) override
    {
        hpRadio = HpRadio;
        dmgRadio = DmgRadio;
    }
    void SetData(float value, std::shared_ptr<game::SportPlayerInfo> record) override
    {
        damage = value;
        info = std::move(record);
    }
    void SetTeammate(bool value) override { teammate = value; }
    std::shared_ptr<game::SportPlayerInfo> Info() const override { return info; }
    void StopAIBehavior() override { stopped = true; }
    void CheckMasterMode() override { ++masterChecks; }
};

}  // namespace content
