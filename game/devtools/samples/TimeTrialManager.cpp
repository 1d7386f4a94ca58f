/*
 * Runs a stopwatch that other code starts and stops through StartTimer and EndTimer, and shows it
 * in two child texts. Awake finds the texts and loads the record, Update refreshes the running
 * time, and EndTimer stores a better one. The preference key is the one TPSBundleTimeTrial also
 * uses, so both trials share a single best time.
 */
#include "game/devtools/samples/TimeTrialManager.h"

#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Text.h"

namespace game::samples {

std::string TrialTimeText(float seconds) { return engine::format::Number(seconds, 2); }

namespace {
engine::Text* ChildText(engine::Transform* parent, const char* name)
{
    engine::Transform* child = parent->Find(name);
    // A missing child or a child without a Text gives null, which the callers test before use.
    return child ? child->GetComponent<engine::Text>() : nullptr;
}

void Show(engine::Text* text, bool visible)
{
    if (text) text->GetSceneObject()->SetActive(visible);
}
}  // namespace

void TimeTrialManager::Awake()
{
    currentTimeLabel = ChildText(GetTransform(), "Current");
    bestTimeLabel = ChildText(GetTransform(), "Best");
    auto& prefs = engine::PlayerPrefs::Current();
    bestTime = prefs.GetFloat("bestTime", 0.0f);
    // HasKey tells a missing record, shown as an empty text, from a stored value.
    if (bestTimeLabel) bestTimeLabel->text = prefs.HasKey("bestTime") ? TrialTimeText(bestTime) : "";
    if (currentTimeLabel) currentTimeLabel->text = "0.00";
    // The texts are filled before they are hidden, so they have content as soon as StartTimer
    // shows them.
    Show(currentTimeLabel, false);
    Show(bestTimeLabel, false);
}

void TimeTrialManager::Update()
{
    if (isTimerRunning && currentTimeLabel)
        currentTimeLabel->text = TrialTimeText(engine::Time::TimeSinceStart() - startTime);
}

void TimeTrialManager::StartTimer()
{
    isTimerRunning = true;
    startTime = engine::Time::TimeSinceStart();
    Show(currentTimeLabel, true);
    Show(bestTimeLabel, true);
}

void TimeTrialManager::EndTimer()
{
    // Clearing the flag stops Update from writing over the final text.
    isTimerRunning = false;
    totalTime = engine::Time::TimeSinceStart() - startTime;
    startTime = 0.0f;
    // 0 stands for no record. With 12.5 held, a run of 11.8 replaces it; a run of 13.0 changes
    // nothing and leaves the last running time on display.
    if (bestTime == 0.0f || (bestTime > 0.0f && bestTime > totalTime)) {
        bestTime = totalTime;
        if (bestTimeLabel) bestTimeLabel->text = TrialTimeText(bestTime);
        if (currentTimeLabel) currentTimeLabel->text = TrialTimeText(bestTime);
        engine::PlayerPrefs::Current().SetFloat("bestTime", bestTime);
    }
}

}  // namespace game::samples
