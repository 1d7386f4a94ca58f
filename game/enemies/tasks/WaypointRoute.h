#pragma once
#include "engine/ai/Shared.h"
#include "engine/core/Vector3.h"

namespace game {

// The way-point walk shared by the patrols: the current point, the pause on arrival and the choice of the next.
struct WaypointRoute
{
    engine::ai::SharedSceneObjectList waypoints;
    engine::ai::SharedBool randomPatrol = false;
    engine::ai::SharedFloat waypointPauseDuration = 0.0f;
    float waypointReachedTime = 0.0f;  // game time of the arrival; -1 not arrived
    int waypointIndex = 0;

    int Count() const { return int(waypoints.Value().size()); }
    void PickRandom();
    // The current point, or `fallback` when the index lies outside the list or its entry is empty.
    engine::Vector3 Position(engine::Vector3 fallback) const;
    // On arrival: false while the pause lasts; then moves to the next point and returns true.
    bool PauseThenAdvance();
};

}  // namespace game
