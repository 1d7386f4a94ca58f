#pragma once
#include "engine/core/Log.h"

#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// Records every log line written while it lives, and keeps them off stderr.
class LogCapture
{
public:
    struct Line
    {
        engine::LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines; }
    std::vector<std::string> Errors() const;
    /// Number of lines of the level that contain the text.
    int Count(engine::LogLevel level, std::string_view text) const;
    bool HasError(std::string_view text) const { return Count(engine::LogLevel::Error, text) > 0; }
    bool HasInfo(std::string_view text) const { return Count(engine::LogLevel::Info, text) > 0; }
    void Clear() { lines.clear(); }

private:
    std::vector<Line> lines;
    int sinkId = 0;
};

}  // namespace testing_support
