/*
 * Delivers each message to stderr and to the registered sinks. Info and Error both go through
 * Write, which copies the shared sink list and echo flag under the mutex, then does its output
 * with the mutex released.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {
struct SinkEntry
{
    int id;
    Log::Sink sink;
};

struct LogState
{
    std::mutex mutex;  // HTTP and file helpers may log from worker threads
    std::vector<SinkEntry> sinks;
    int nextId = 1;
    bool echo = true;
};

LogState& State()
{
    static LogState state;
    return state;
}
}  // namespace

void Log::Info(std::string_view message, std::source_location where) { Write(LogLevel::Info, message, where); }

void Log::Error(std::string_view message, std::source_location where) { Write(LogLevel::Error, message, where); }

void Log::Write(LogLevel level, std::string_view message, std::source_location where)
{
    LogState& state = State();
    std::vector<SinkEntry> sinks;
    bool echo = false;
    {
        std::lock_guard lock(state.mutex);
        sinks = state.sinks;
        echo = state.echo;
    }
    if (echo) {
        // The precision bounds the print, since a string_view need not end in a zero byte.
        if (level == LogLevel::Error)
            std::fprintf(stderr, "[error] %.*s (%s:%u)\n", int(message.size()), message.data(), where.file_name(),
                         unsigned(where.line()));
        else
            std::fprintf(stderr, "[info] %.*s\n", int(message.size()), message.data());
    }
    // The lock is no longer held here, so a sink may itself log, or add and remove sinks, without
    // deadlocking. Such changes apply from the next message, as this loop walks the copy.
    for (const SinkEntry& entry : sinks)
        entry.sink(level, message);
}

int Log::AddSink(Sink sink)
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Ids count up and are not reused, so removing a stale id matches nothing.
    const int id = state.nextId++;
    state.sinks.push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id)
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.sinks, [id](const SinkEntry& entry) { return entry.id == id; });
}

void Log::SetEchoToStderr(bool echo)
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.echo = echo;
}

}  // namespace engine
