#pragma once
#include "engine/core/Behaviour.h"

#include <string>
#include <vector>

namespace testing_support {

// A shared list of "name.Callback" entries; spy components append to it to pin call order.
struct Journal
{
    // Spies made while a journal is active record into it from their constructor on, so Awake and OnEnable (which
    // run inside AddComponent) are seen too; `nextLabel` names the next spy made.
    static inline Journal* active = nullptr;
    std::string nextLabel = "spy";

    Journal() { active = this; }
    ~Journal()
    {
        if (active == this) active = nullptr;
    }
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    std::vector<std::string> entries;
    void Add(const std::string& who, const char* what) { entries.push_back(who + "." + what); }
    void Clear() { entries.clear(); }
};

// Records every lifecycle callback as "<label>.<Callback>".
class SpyBehaviour : public engine::Behaviour
{
public:
    Journal* journal = Journal::active;
    std::string label = Journal::active ? Journal::active->nextLabel : "spy";
    bool recordFrames = false;  // also record FixedUpdate, Update and LateUpdate
    int updates = 0;

protected:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void FixedUpdate() override { RecordFrame("FixedUpdate"); }
    void Update() override
    {
        ++updates;
        RecordFrame("Update");
    }
    void LateUpdate() override { RecordFrame("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Record(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Record("Quit"); }

private:
    void RecordFrame(const char* what)
    {
        if (recordFrames) Record(what);
    }
    void Record(const char* what)
    {
        // A journal that has gone (the test body ended before the engine shut down) records nothing.
        if (journal && journal == Journal::active) journal->Add(label, what);
    }
};

}  // namespace testing_support
