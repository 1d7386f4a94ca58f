#pragma once
#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace game {

class ZipJobs;

// Unpacks the zip archive Name into the folder Path on a worker thread of its own (see ZipExtractor for what is
// refused). The outcome comes back on the main thread at the end of a later frame: CallBack on success, `failed`
// with the error otherwise, after one log line either way.
class ZipManager
{
public:
    ZipManager(std::string name, std::string path, std::function<void()> callback,
               std::function<void(const std::string& error)> failed = {});
    // Waits for the worker; nothing is reported afterwards.
    ~ZipManager();
    ZipManager(const ZipManager&) = delete;
    ZipManager& operator=(const ZipManager&) = delete;

    const std::string Name;
    const std::string Path;
    const std::function<void()> CallBack;

    // The outcome has been reported.
    bool IsDone() const { return reported; }
    const std::string& GetError() const { return error; }

private:
    friend class ZipJobs;

    bool IsFinished() const { return finished.load(std::memory_order_acquire); }
    // On the main thread, once the worker has finished.
    void Report();

    std::function<void(const std::string&)> failed;
    std::string error;  // written by the worker before `finished`
    std::atomic<bool> finished = false;
    bool reported = false;
    ZipJobs* jobs = nullptr;
    std::thread thread;
};

}  // namespace game
