#pragma once
#include <functional>
#include <source_location>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel
{
    Info,
    Error
};

/// Two-level logging. Lines go to stderr and to every added sink (tests read them through a sink).
/// Never log a secret or a personal identifier.
class Log
{
public:
    using Sink = std::function<void(LogLevel, std::string_view message)>;

    static void Info(std::string_view message, std::source_location where = std::source_location::current());
    static void Error(std::string_view message, std::source_location where = std::source_location::current());
    static void Write(LogLevel level, std::string_view message, std::source_location where);

    /// Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    /// Whether lines also go to stderr (on by default; the test fixture turns it off and keeps a sink).
    static void SetEchoToStderr(bool echo);
};

}  // namespace engine
