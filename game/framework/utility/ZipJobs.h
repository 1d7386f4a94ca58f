#pragma once
#include "engine/core/Subsystem.h"

#include <vector>

namespace game {

class ZipManager;

// Brings the outcome of every running ZipManager back to the main thread, at the end of the frame in which its
// worker is seen to have finished.
class ZipJobs final : public engine::Subsystem
{
public:
    void Add(ZipManager* job) { running.push_back(job); }
    void Remove(ZipManager* job);

    void OnFrameEnd() override;
    void OnShutdown() override;

private:
    std::vector<ZipManager*> running;
};

}  // namespace game
