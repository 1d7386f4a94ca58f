#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class AudioSource;
}

namespace game::vehicles {

class CarController;

// The car's sounds and its gearbox: the engine loop's pitch follows the revs within the current gear, the gear
// shifts up and down with the speed (15 mph a gear with the defaults), and the horn, start and crash sounds play
// on their own sources. Sits on the car's object beside its CarController.
class AudioController final : public engine::Behaviour
{
public:
    engine::AudioClipPtr engineSound, startEngineSound, hornSound, gearShiftClip;
    std::vector<engine::AudioClipPtr> collisionSounds;
    std::vector<std::string> collisionTags;  // the other collider's tag per clip; all "Default" when left empty
    bool playRandom = false;
    engine::Ref<engine::AudioSource> engineSource, hornSource, gearSource, collisionSource;
    float gearVolume = 1.0f;
    float crashVolume = 1.0f;
    float crashVelocity = 10.0f;  // relative speed in m/s from which a collision sounds
    float pitchMultiplier = 1.0f;
    float PitchMin = 0.7f;
    float PitchMax = 1.4f;
    float nextGearSpeed = 300.0f;
    int numberOfGears = 20;
    float GearShiftDelay = 0.3f;
    int currentGear = 0;
    float GearFactor = 0.0f;
    float Revs = 0.0f;
    bool isRevering = false;
    bool isGrounded = false;
    float currentSpeed = 0.0f;
    float engineRPM = 0.0f;
    engine::Ref<CarController> carController;
    bool useRPMSound = false;
    float maxRPM = 7000.0f;
    float onFlyPitch = 2.0f;

    // Starts the engine: control off, the start sound, and a second later the engine loop and control.
    void EnableAudio();
    void DisableAudio();
    void StartHorn(bool on);

protected:
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::AudioSource* AddSource(const engine::AudioClipPtr& clip, bool loop, float volume);
    engine::Routine GearRoutine();
    engine::Routine StartEngine();
    void BeginShift(float engineVolume);
    void EndShift();
    float GearFraction(int gear) const;
    float EnginePitch() const;
    void CalculateRevs();
    void PlayCrash(const std::string& otherTag);

    engine::RoutineHandle startRoutine;
    bool starting = false;
};

}  // namespace game::vehicles
