#pragma once

namespace game::stategraph {

// What one soldier's decisions and actions remember between frames.
class EnemyVariables
{
public:
    bool feelAlert = false;  // hit since it last gave up
    bool hearAlert = false;  // heard something since it last gave up
    bool advanceCoverDecision = false;
    int waitRounds = 0;  // stays in cover since the last change of cover
    bool repeatShot = false;
    float waitInCoverTimer = 0.0f;  // seconds this stay in cover lasts at least
    float coverTime = 0.0f;         // seconds since it last went into cover or came out
    float patrolTimer = 0.0f;
    float shotTimer = 0.0f;
    float startShootTimer = 0.0f;
    float currentShots = 0.0f;  // shots of this burst so far
    float shotsInRound = 0.0f;  // shots of this burst
    float blindEngageTimer = 0.0f;
};

}  // namespace game::stategraph
