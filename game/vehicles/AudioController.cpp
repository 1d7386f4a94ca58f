/*
 * Derives a gear and engine revs from the car's speed and turns them into the pitch of the engine
 * loop, with separate sources for horn, gear and crash sounds. Update copies the car's state into
 * fields and hands the gear back to the car, while GearRoutine runs beside it and shifts according
 * to those fields. Start has to create the sources before EnableAudio can make the engine heard.
 */
#include "game/vehicles/AudioController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/vehicles/CarController.h"

#include <algorithm>
#include <cmath>

namespace game::vehicles {

namespace {
constexpr float GearCheckSeconds = 0.01f;
constexpr float EngineStartSeconds = 1.0f;
}  // namespace

void AudioController::EnableAudio()
{
    // A second call during the start-up second cancels the first, so the loop and the control come
    // once, from the later call.
    if (starting) StopRoutine(startRoutine);
    startRoutine = StartRoutine(StartEngine());
}

engine::Routine AudioController::StartEngine()
{
    starting = true;
    // The car cannot be driven until the start sound has had its second and the loop plays.
    if (carController) carController->canControl = false;
    if (gearSource && startEngineSound) gearSource->PlayOneShot(startEngineSound);
    co_await engine::WaitForSeconds(EngineStartSeconds);
    if (engineSource) engineSource->Play();
    if (carController) carController->canControl = true;
    starting = false;
}

void AudioController::DisableAudio()
{
    if (engineSource) engineSource->Stop();
}

void AudioController::StartHorn(bool on)
{
    if (!hornSource) return;
    // Asking for a horn that already sounds does nothing, so a held button does not restart the
    // loop.
    if (!on)
        hornSource->Stop();
    else if (!hornSource->IsPlaying())
        hornSource->Play();
}

void AudioController::Start()
{
    // Gives each sound a tag, since PlayCrash pairs the two lists by index.
    if (collisionTags.empty()) collisionTags.assign(collisionSounds.size(), "Default");
    carController = GetComponent<CarController>();
    engineSource = AddSource(engineSound, true, 1.0f);
    hornSource = AddSource(hornSound, true, gearVolume);
    // This source and the next get no clip of their own; their sounds are passed in one at a time
    // as one-shots.
    gearSource = AddSource(nullptr, false, gearVolume);
    collisionSource = AddSource(nullptr, false, crashVolume);
    StartRoutine(GearRoutine());
    // The loop plays once EnableAudio has started the engine.
    engineSource->Stop();
}

engine::AudioSource* AudioController::AddSource(const engine::AudioClipPtr& clip, bool loop, float volume)
{
    auto* source = GetSceneObject()->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetSpatialBlend(1.0f);
    source->SetLoop(loop);
    source->SetVolume(volume);
    source->SetClip(clip);
    return source;
}

float AudioController::GearFraction(int gear) const { return float(gear) / float(numberOfGears); }

engine::Routine AudioController::GearRoutine()
{
    for (;;) {
        // With 5 gears and a nextGearSpeed of 100, a speed of 50 gives 0.5. Gear 1 covers 0.2 to
        // 0.4, so it shifts up to gear 2 (0.4 to 0.6) and stays there. Off the ground no shift
        // begins.
        const float f = std::abs(currentSpeed / nextGearSpeed);
        if (isRevering && isGrounded) {
            // Reversing drops to the lowest gear at once, without the shift sound or the pause.
            currentGear = 0;
        } else if (isGrounded && currentGear > 0 && f < GearFraction(currentGear)) {
            BeginShift(0.7f);
            co_await engine::NextFrame();
            EndShift();
            --currentGear;
        } else if (isGrounded && f > GearFraction(currentGear + 1) && currentGear < numberOfGears - 1) {
            BeginShift(0.3f);
            co_await engine::WaitForSeconds(GearShiftDelay);
            EndShift();
            ++currentGear;
        }
        // Needed on every pass: without a wait the endless loop would never give control back.
        co_await engine::WaitForSeconds(GearCheckSeconds);
    }
}

void AudioController::BeginShift(float engineVolume)
{
    if (engineSource) {
        engineSource->SetVolume(engineVolume);
        // Update sets the pitch anew on its next run, while the lowered volume lasts until
        // EndShift.
        engineSource->SetPitch(0.0f);
    }
    if (carController) carController->isChangingGear = true;
    if (gearSource && gearShiftClip) gearSource->PlayOneShot(gearShiftClip);
}

void AudioController::EndShift()
{
    if (engineSource) engineSource->SetVolume(1.0f);
    if (carController) carController->isChangingGear = false;
}

void AudioController::Update()
{
    if (carController) {
        engineRPM = carController->engineRPM;
        isRevering = carController->isReversing;
        isGrounded = carController->isGrounded;
        currentSpeed = carController->currentSpeed;
        carController->currentGear = currentGear;
    }
    if (engineSource) {
        if (isGrounded)
            engineSource->SetPitch(EnginePitch());
        else
            engineSource->SetPitch(
                engine::Mathf::Lerp(engineSource->GetPitch(), onFlyPitch, 5.0f * engine::Time::DeltaTime()));
    }
    // Runs after the pitch is set, so the pitch follows the revs of the frame before.
    CalculateRevs();
}

float AudioController::EnginePitch() const
{
    // Blends from PitchMin at zero revs to PitchMax at full revs: with 1 and 6, revs of 0.5 give
    // 3.5.
    const float pitch = std::min(PitchMax, PitchMin * (1.0f - Revs) + PitchMax * Revs);
    return useRPMSound ? pitch + std::abs(engineRPM / maxRPM) + 0.3f : pitch * pitchMultiplier;
}

void AudioController::CalculateRevs()
{
    const float f = std::abs(currentSpeed / nextGearSpeed);
    const float low = GearFraction(currentGear);
    // The position inside the current gear's band: with 5 gears, gear 2 and f at 0.5, it is
    // halfway from 0.4 to 0.6, so 0.5.
    const float inGear = engine::Mathf::InverseLerp(low, GearFraction(currentGear + 1), f);
    GearFactor = engine::Mathf::Lerp(GearFactor, inGear, 5.0f * engine::Time::DeltaTime());
    // Higher gears start from higher revs: gear 2 of 5 gives 1 - 0.6 * 0.6 = 0.64, and a
    // GearFactor of 0.5 then gives revs of 0.82. Gear 0 starts from 0.
    const float floor = 1.0f - (1.0f - low) * (1.0f - low);
    Revs = (1.0f - GearFactor) * floor + GearFactor;
}

void AudioController::OnCollisionEnter(const engine::Collision& collision)
{
    if (!collisionSource || collision.relativeVelocity.Magnitude() <= crashVelocity) return;
    // A hit while a crash still sounds is dropped, so a series of contacts does not pile up
    // sounds.
    if (collisionSource->IsPlaying()) return;
    PlayCrash(collision.collider ? collision.collider->GetSceneObject()->GetTag() : std::string());
}

void AudioController::PlayCrash(const std::string& otherTag)
{
    if (collisionSounds.empty()) return;
    if (playRandom) {
        // The index stays in the list because the integer range leaves out its upper bound; the
        // list is known not to be empty here.
        const auto& clip = collisionSounds[std::size_t(engine::Random::Range(0, int(collisionSounds.size())))];
        if (clip) collisionSource->PlayOneShot(clip);
        return;
    }
    // Every sound whose tag matches is played, not just the first. The double bound covers lists
    // of different lengths.
    for (std::size_t i = 0; i < collisionSounds.size() && i < collisionTags.size(); ++i)
        if (collisionSounds[i] && collisionTags[i] == otherTag) collisionSource->PlayOneShot(collisionSounds[i]);
}

}  // namespace game::vehicles
