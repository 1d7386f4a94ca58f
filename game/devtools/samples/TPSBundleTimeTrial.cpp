/*
 * Times a run from the start of the scene until no enemy is left standing, and keeps its records
 * in the preferences. Start gathers the enemies, reads the saved records and starts the clock;
 * Update recounts the enemies and, at zero, calls EndTimer, which hands the time to KeepRecord.
 * LateUpdate then copies the count and the labels to whichever texts are set. A record of 0 means
 * that none has been made yet.
 */
#include "game/devtools/samples/TPSBundleTimeTrial.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/combat/HealthManager.h"
#include "game/devtools/samples/PlayerHealth.h"
#include "game/devtools/samples/TimeTrialManager.h"

#include <algorithm>

namespace game::samples {

namespace {
// This trial writes its times with points only.
std::string PointTime(float seconds)
{
    std::string text = TrialTimeText(seconds);
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

std::string SavedLabel(const char* key, float& into)
{
    // Without a saved value `into` is left as it was, so the record stays at its initial 0 and the
    // label shows a dash.
    auto& prefs = engine::PlayerPrefs::Current();
    if (!prefs.HasKey(key)) return "-";
    into = prefs.GetFloat(key, 0.0f);
    return PointTime(into);
}
}  // namespace

void TPSBundleTimeTrial::Start()
{
    player = engine::SceneObject::FindWithTag("Player");
    allEnemies.clear();
    // The list is taken once, so an enemy spawned later is not counted. The entries are Refs
    // because enemies may be destroyed during the run.
    for (engine::SceneObject* enemy : engine::SceneObject::FindGameObjectsWithTag("Enemy"))
        allEnemies.emplace_back(enemy);
    isValidPerfectTime = true;
    bestTimeLabel = SavedLabel("bestTime", bestTime);
    perfectTimeLabel = SavedLabel("perfectTime", perfectTime);
    currentTimeLabel = "0.00";
    StartTimer();
}

int TPSBundleTimeTrial::CountStandingEnemies() const
{
    int standing = 0;
    for (const auto& enemy : allEnemies) {
        // Destroyed and hidden enemies count as down, and so does an object tagged "Enemy" that
        // has no HealthManager.
        if (!enemy || !enemy->IsActiveInHierarchy()) continue;
        const auto* health = enemy->GetComponent<HealthManager>();
        if (health && !health->dead) ++standing;
    }
    return standing;
}

void TPSBundleTimeTrial::Update()
{
    enemies = CountStandingEnemies();
    // Written before EndTimer so that a run that sets no record still leaves its latest time on
    // the label.
    if (isTimerRunning) currentTimeLabel = PointTime(engine::Time::TimeSinceStart() - startTime);
    if (enemies == 0 && isTimerRunning) EndTimer();
    const PlayerHealth* health = player ? player->GetComponent<PlayerHealth>() : nullptr;
    // Once hurt, the run can no longer be perfect, even after healing.
    isValidPerfectTime = isValidPerfectTime && health && health->IsFullLife();
}

void TPSBundleTimeTrial::LateUpdate()
{
    if (enemiesInfo) enemiesInfo->text = "Enemies left: " + std::to_string(enemies);
    if (currentInfo) currentInfo->text = currentTimeLabel;
    if (bestInfo) bestInfo->text = bestTimeLabel;
    if (perfectInfo) perfectInfo->text = perfectTimeLabel;
}

void TPSBundleTimeTrial::StartTimer()
{
    isTimerRunning = true;
    startTime = engine::Time::TimeSinceStart();
}

bool TPSBundleTimeTrial::KeepRecord(float& record, float time, std::string& label, const char* key)
{
    // A held 0 accepts the first time; otherwise the new time must be strictly lower. With 20.0
    // held, 18.5 replaces it while 20.0 or 21.0 leaves the label and the preference alone.
    if (!(record == 0.0f || (record > 0.0f && record > time))) return false;
    record = time;
    label = PointTime(time);
    engine::PlayerPrefs::Current().SetFloat(key, time);
    return true;
}

void TPSBundleTimeTrial::EndTimer()
{
    isTimerRunning = false;
    totalTime = engine::Time::TimeSinceStart() - startTime;
    startTime = 0.0f;
    if (KeepRecord(bestTime, totalTime, bestTimeLabel, "bestTime")) currentTimeLabel = bestTimeLabel;
    // The two records are judged apart: with a best of 15.0 and no perfect time yet, an unhurt run
    // of 18.0 sets the perfect record and leaves the best one.
    if (isValidPerfectTime) KeepRecord(perfectTime, totalTime, perfectTimeLabel, "perfectTime");
}

}  // namespace game::samples
