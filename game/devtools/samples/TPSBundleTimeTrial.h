#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace game::samples {

// The sample level's time trial: it runs until every enemy is down; the best time, and the perfect time of a run
// in which the player was never hurt, are kept in the preferences "bestTime" and "perfectTime".
class TPSBundleTimeTrial : public engine::Behaviour
{
public:
    engine::Text* enemiesInfo = nullptr;
    engine::Text* currentInfo = nullptr;
    engine::Text* bestInfo = nullptr;
    engine::Text* perfectInfo = nullptr;

    std::vector<engine::Ref<engine::SceneObject>> allEnemies;
    int enemies = 0;
    bool isValidPerfectTime = true;
    float bestTime = 0.0f;
    float perfectTime = 0.0f;
    float totalTime = 0.0f;
    float startTime = 0.0f;
    std::string bestTimeLabel;
    std::string perfectTimeLabel;
    std::string currentTimeLabel;
    bool isTimerRunning = false;
    engine::Ref<engine::SceneObject> player;

    void StartTimer();
    void EndTimer();

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    int CountStandingEnemies() const;
    // Keeps `time` as the record under `key` when it beats the one held; true when it did.
    static bool KeepRecord(float& record, float time, std::string& label, const char* key);
};

}  // namespace game::samples
