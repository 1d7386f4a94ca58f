#include "game/framework/utility/ZipJobs.h"

#include "game/framework/utility/ZipManager.h"

#include <algorithm>

namespace game {

void ZipJobs::Remove(ZipManager* job) { std::erase(running, job); }

void ZipJobs::OnFrameEnd()
{
    if (running.empty()) return;
    // A report may end other jobs (or its own): each is looked up again before it is touched.
    const std::vector<ZipManager*> snapshot = running;
    for (ZipManager* job : snapshot) {
        if (std::find(running.begin(), running.end(), job) == running.end() || !job->IsFinished()) continue;
        Remove(job);
        job->jobs = nullptr;
        job->Report();
    }
}

void ZipJobs::OnShutdown()
{
    for (ZipManager* job : running)
        job->jobs = nullptr;
    running.clear();
}

}  // namespace game
