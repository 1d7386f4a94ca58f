/*
 * Collects log lines through a sink that is registered for exactly the lifetime of the object, and
 * answers queries by scanning them.
 */
#include "tests/support/LogCapture.h"

namespace testing_support {

LogCapture::LogCapture()
{
    engine::Log::SetEchoToStderr(false);
    // The sink holds `this`, so it has to be removed before `lines` goes away.
    sinkId = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
        lines.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture()
{
    engine::Log::RemoveSink(sinkId);
    engine::Log::SetEchoToStderr(true);
}

std::vector<std::string> LogCapture::Errors() const
{
    std::vector<std::string> errors;
    for (const Line& line : lines)
        if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
    return errors;
}

int LogCapture::Count(engine::LogLevel level, std::string_view text) const
{
    int count = 0;
    // A line counts once, however often it contains the text.
    for (const Line& line : lines)
        if (line.level == level && line.text.find(text) != std::string::npos) ++count;
    return count;
}

}  // namespace testing_support
