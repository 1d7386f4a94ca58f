#pragma once
#include <memory>

namespace game {

class SportPlayerInfo;

// What the spawner asks of an AI body; the body's controller (on the template's root) implements it.
class IAIBody
{
public:
    virtual ~IAIBody() = default;

    // A zombie: its row's health and damage times the ratios.
    virtual void SetData(float HpRadio, float DmgRadio) = 0;
    // A bot: the stage's damage and its participant record (none for single-stage bots).
    virtual void SetData(float damage, std::shared_ptr<SportPlayerInfo> info) = 0;
    virtual void SetTeammate(bool teammate) = 0;
    virtual std::shared_ptr<SportPlayerInfo> Info() const = 0;
    virtual void StopAIBehavior() = 0;
    virtual void CheckMasterMode() = 0;
};

}  // namespace game
