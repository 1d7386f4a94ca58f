/*
 * Holds a patrol's place in its list of points: a caller reads the current position, walks there,
 * then calls PauseThenAdvance repeatedly until it returns true.
 */
#include "game/enemies/tasks/WaypointRoute.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void WaypointRoute::PickRandom() { waypointIndex = Count() > 0 ? engine::Random::Range(0, Count()) : 0; }

engine::Vector3 WaypointRoute::Position(engine::Vector3 fallback) const
{
    if (waypointIndex < 0 || waypointIndex >= Count()) return fallback;
    const engine::SceneObject* point = waypoints.Value()[std::size_t(waypointIndex)].Get();
    return point ? point->GetTransform()->GetPosition() : fallback;
}

bool WaypointRoute::PauseThenAdvance()
{
    const float now = engine::Time::TimeSinceStart();
    // The first call after arrival stamps the time: arriving at 10 s with a pause of 2 s gives
    // false until 12 s.
    if (waypointReachedTime == -1.0f) waypointReachedTime = now;
    if (now < waypointReachedTime + waypointPauseDuration.Value()) return false;
    const int count = Count();
    if (randomPatrol.Value()) {
        if (count == 1) {
            waypointIndex = 0;
        } else {
            // Draws again until the index differs, so a patrol isn't sent to the point it stands
            // on.
            const int current = waypointIndex;
            while (waypointIndex == current)
                waypointIndex = engine::Random::Range(0, count);
        }
    } else if (count > 0) {
        // Wraps at the end: of 4 points, index 3 leads back to 0.
        waypointIndex = (waypointIndex + 1) % count;
    }
    waypointReachedTime = -1.0f;
    return true;
}

}  // namespace game
