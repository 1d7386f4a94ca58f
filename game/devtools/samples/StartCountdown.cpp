/*
 * Holds the player's behaviours off until a clock runs out. Update moves the clock and plays the
 * ticks; at zero it switches the behaviours on, enables the time trial on its own object and
 * disables itself, so the start happens once. LateUpdate draws the number from the clock Update
 * has just moved.
 */
#include "game/devtools/samples/StartCountdown.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/devtools/samples/SampleTemplate.h"
#include "game/devtools/samples/TPSBundleTimeTrial.h"

#include <cmath>
#include <string>

namespace game::samples {

void StartCountdown::Awake()
{
    currentTime = static_cast<int>(std::trunc(timeToStart));
    player = engine::SceneObject::FindWithTag("Player");
    SetPlayerBehaviours(false);
}

void StartCountdown::SetPlayerBehaviours(bool enabled)
{
    if (!player) return;
    for (GenericBehaviour* behaviour : player->GetComponentsInChildren<GenericBehaviour>(true))
        behaviour->SetEnabled(enabled);
    // BasicBehaviour does not derive from GenericBehaviour, so the loop above misses it.
    if (auto* basic = player->GetComponent<BasicBehaviour>()) basic->SetEnabled(enabled);
}

void StartCountdown::Tick(const engine::AudioClipPtr& clip)
{
    if (clip && player) engine::AudioSource::PlayClipAtPoint(clip, player->GetTransform()->GetPosition());
}

void StartCountdown::Update()
{
    // A whole start such as 3 matches before any time is taken off and gives the first tick; 3.5
    // does not match.
    if (timeToStart == static_cast<float>(currentTime)) Tick(countdownTick);
    timeToStart -= engine::Time::DeltaTime();
    // The count changes one second late on purpose of display: 3 stays up until less than 2 s
    // remain.
    if (timeToStart < static_cast<float>(currentTime - 1)) {
        --currentTime;
        Tick(currentTime > 0 ? countdownTick : startTick);
    }
    if (timeToStart > 0.0f) return;
    SetPlayerBehaviours(true);
    if (auto* trial = GetComponent<TPSBundleTimeTrial>()) trial->SetEnabled(true);
    SetEnabled(false);
}

void StartCountdown::LateUpdate()
{
    if (!countdown) return;
    countdown->text = std::to_string(currentTime);
    // The blend is the time spent on this number: at count 3 with 2.25 s left it is 0.75, mostly
    // faded.
    countdown->color = engine::Color::Lerp(fullAlpha, noAlpha, static_cast<float>(currentTime) - timeToStart);
}

}  // namespace game::samples
