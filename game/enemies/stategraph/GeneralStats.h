#pragma once

namespace game::stategraph {

// Tuning shared by every soldier: speeds in metres per second, times in seconds, angles in degrees, heights in
// metres, masks as layer bits.
class GeneralStats
{
public:
    float patrolSpeed = 2.0f;
    float chaseSpeed = 5.0f;
    float evadeSpeed = 15.0f;
    float patrolWaitTime = 2.0f;
    int obstacleMask = 0;  // what blocks sight besides cover
    float angleDeadzone = 5.0f;
    float speedDampTime = 0.4f;
    float angularSpeedDampTime = 0.2f;
    float angleResponseTime = 0.2f;
    float aboveCoverHeight = 1.5f;  // the eye height that looks over low cover
    int coverMask = 0;
    int shotMask = 0;
    int targetMask = 0;
};

}  // namespace game::stategraph
