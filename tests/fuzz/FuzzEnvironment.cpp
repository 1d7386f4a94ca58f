/*
 * Gives each fuzz process its own scratch folder, quiet log and settings, and a common way to
 * report a broken property. Init comes first in a target; FreshFolder then empties a subfolder for
 * each input, so nothing carries over from the input before.
 */
#include "tests/fuzz/FuzzEnvironment.h"

#include "engine/core/Log.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/Settings.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace fuzz {

const std::filesystem::path& FuzzEnvironment::Scratch()
{
    // In memory where the system has such a folder: the save writer flushes every file to disk, which would
    // otherwise bound the run to a few dozen inputs a second.
    static const std::filesystem::path folder =
        (std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                   : std::filesystem::temp_directory_path()) /
        ("steelhorde-fuzz-" + std::to_string(::getpid()));
    return folder;
}

void FuzzEnvironment::Init()
{
    // A static initialiser runs once, so calling Init for every input repeats none of this.
    static const bool done = [] {
        engine::Log::SetEchoToStderr(false);
        std::filesystem::create_directories(Scratch());
        engine::DataPaths::SetPersistentDataPath(Scratch());
        const std::string settings = "{\"SaveKey\": {\"value\": \"" + std::string(SaveKey) + "\", \"secret\": true}}";
        engine::Settings::SetCurrent(engine::Settings::Parse(settings, "fuzz", engine::Settings::NoEnvironment()));
        // Scratch's static path was built above, before this registration, so it is destroyed only
        // after the handler has run.
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(Scratch(), ignored);
        });
        return true;
    }();
    (void)done;
}

std::filesystem::path FuzzEnvironment::FreshFolder(const std::string& name)
{
    const std::filesystem::path folder = Scratch() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

void FuzzEnvironment::Fail(std::string_view what)
{
    // A string_view need not end in a NUL, hence the explicit length.
    std::fprintf(stderr, "fuzz property broken: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

}  // namespace fuzz
