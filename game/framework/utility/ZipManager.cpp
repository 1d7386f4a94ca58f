/*
 * Runs one extraction on its own thread while ZipJobs polls the finished flag at frame end and
 * calls Report on the main thread, so the callbacks never run on the worker.
 */
#include "game/framework/utility/ZipManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/framework/utility/ZipExtractor.h"
#include "game/framework/utility/ZipJobs.h"

namespace game {

ZipManager::ZipManager(std::string name, std::string path, std::function<void()> callback,
                       std::function<void(const std::string& error)> failed)
    : Name(std::move(name)), Path(std::move(path)), CallBack(std::move(callback)), failed(std::move(failed))
{
    jobs = &engine::Engine::Current().GetSubsystem<ZipJobs>();
    jobs->Add(this);
    // Started last, when the members the worker uses are initialised; the release store publishes
    // `error` to IsFinished's acquire load.
    thread = std::thread([this] {
        error = ZipExtractor::Extract(Name, Path);
        finished.store(true, std::memory_order_release);
    });
}

ZipManager::~ZipManager()
{
    if (thread.joinable()) thread.join();
    // Null once ZipJobs has let go of this job.
    if (jobs) jobs->Remove(this);
}

void ZipManager::Report()
{
    if (thread.joinable()) thread.join();
    reported = true;
    if (error.empty()) {
        engine::Log::Info("解压成功");
        if (CallBack) CallBack();  // last: it may end this object
        return;
    }
    engine::Log::Error(error);
    if (failed) failed(error);  // last, as above
}

}  // namespace game
