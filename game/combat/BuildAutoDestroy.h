#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace game {

// On every built piece: stands for its lifetime, then sinks into the ground and is removed.
class BuildAutoDestroy : public engine::Behaviour
{
public:
    static constexpr float SinkHeight = -5.0f;
    static constexpr float SinkSeconds = 2.0f;

    float _durationTime = 0.0f;  // written by the builder right after making the piece

protected:
    void Start() override;

private:
    engine::Routine StandThenSink();
};

}  // namespace game
