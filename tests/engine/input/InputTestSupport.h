/*
 * Shared helpers for the input tests: a component that calls a test's own function inside the
 * frame loop, and builders for the axis mapping rows that tests hand to InputSystem::SetMappings.
 * ButtonRow builds on KeyAxis but passes its own sensitivity, gravity and snap, so changing the
 * defaults of KeyAxis leaves button rows as they are.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/input/AxisMapping.h"

#include <functional>
#include <string>
#include <vector>

namespace input_test {

// Runs `read` in every Update, so a test sees what game code sees in the middle of each frame.
class UpdateProbe : public engine::Behaviour
{
public:
    std::function<void()> read;

protected:
    void Update() override
    {
        // AddComponent runs before MakeProbe assigns `read`, and calling an empty std::function
        // throws, hence the check.
        if (read) read();
    }
};

inline UpdateProbe* MakeProbe(std::function<void()> read)
{
    auto* probe = engine::SceneObject::Create("Probe")->AddComponent<UpdateProbe>();
    probe->read = std::move(read);
    return probe;
}

inline engine::AxisMapping KeyAxis(std::string name, engine::KeyCode negative, engine::KeyCode positive,
                                   float sensitivity = 3.0f, float gravity = 3.0f, bool snap = true)
{
    engine::AxisMapping row;
    row.name = std::move(name);
    row.negative = negative;
    row.positive = positive;
    row.sensitivity = sensitivity;
    row.gravity = gravity;
    row.snap = snap;
    return row;
}

inline engine::AxisMapping ButtonRow(std::string name, engine::KeyCode positive,
                                     engine::KeyCode altPositive = engine::KeyCode::None)
{
    engine::AxisMapping row = KeyAxis(std::move(name), engine::KeyCode::None, positive, 1000.0f, 1000.0f, false);
    row.altPositive = altPositive;
    return row;
}

}  // namespace input_test
