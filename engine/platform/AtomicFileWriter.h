#pragma once
#include <filesystem>
#include <string_view>

namespace engine {

/// Replaces a file in steps that each leave the target whole: the new content goes to a temporary file beside
/// it, is flushed to the disk, the old file is optionally linked as a backup, and a rename swaps the new one in.
/// The steps are public so that a crash between any two can be reproduced; File::ReplaceAtomically runs them all.
/// A temporary file left by a crash is overwritten by the next writer and never read.
class AtomicFileWriter
{
public:
    explicit AtomicFileWriter(std::filesystem::path target);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    static std::filesystem::path TemporaryPath(const std::filesystem::path& target);

    /// Each step needs the previous one to have succeeded; it returns false (with an error line) otherwise.
    bool WriteTemporary(std::string_view content);
    bool Flush();
    /// Makes BackupPath(target) a copy of the current target; nothing when there is no target yet.
    bool KeepBackup();
    bool Commit();

    /// All steps; the backup only when asked for.
    bool Run(std::string_view content, bool keepBackup);

private:
    enum class Stage
    {
        Start,
        Written,
        Flushed,
        Committed,
        Failed
    };

    bool Fail(std::string_view what, int errorNumber);
    void CloseTemporary();

    std::filesystem::path target;
    std::filesystem::path temporary;
    Stage stage = Stage::Start;
    int descriptor = -1;
};

}  // namespace engine
