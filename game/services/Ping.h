#pragma once
#include "engine/core/Behaviour.h"

#include <string>

namespace game {

// The connectivity gate: the game is played only online. Going offline outside the start-up and loading scenes
// freezes a running battle for good and shows the no-internet panel; the connection's return sends the app to the
// menu scene, which also clears the panel. Lives on a run-long object of the first scene.
class Ping : public engine::Behaviour
{
public:
    bool tet = true;  // the connection was present at the last gated frame
    std::string S;    // a designer's debug label; the code never sets it

protected:
    void Update() override;
    void OnGUI() override;

private:
    void GoOffline();
};

}  // namespace game
