/*
 * Replaces a file by writing a temporary one beside it, flushing that to disk and renaming it over
 * the target, so the target's name leads to either the old content or the new. The steps must run
 * in the order Run uses: write, flush, backup if wanted, commit. The stage records how far the
 * writer got, and a step called too early fails. Failures go through Fail, after which no step
 * goes ahead, so one writer serves one replacement.
 */
#include "engine/platform/AtomicFileWriter.h"
#include "engine/core/Log.h"
#include "engine/platform/File.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace {
bool WriteAll(int descriptor, std::string_view content)
{
    while (!content.empty()) {
        // A write may take fewer bytes than asked: if 4096 of 10000 go out, the loop comes back
        // for the other 5904.
        const ssize_t written = ::write(descriptor, content.data(), content.size());
        if (written < 0) {
            // A signal came before anything was written, so the same bytes are tried again.
            if (errno == EINTR) continue;
            return false;
        }
        content.remove_prefix(std::size_t(written));
    }
    return true;
}

// A rename is durable only once the folder holding it is flushed too.
void SyncFolder(const std::filesystem::path& folder)
{
    // A bare file name has an empty parent path, which stands for the current folder.
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

// Hard link when the file system allows it (no copy, no window), else a copy.
std::error_code CopyForBackup(const std::filesystem::path& from, const std::filesystem::path& to)
{
    std::error_code error;
    // A leftover from an earlier run would make the hard link fail.
    std::filesystem::remove(to, error);
    // The link shares the old file's data, yet keeps it: Commit swaps the name to a new file and
    // never writes into the old one.
    std::filesystem::create_hard_link(from, to, error);
    if (!error) return error;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, error);
    return error;
}
}  // namespace

// The parameter has been moved from, so the path is built from the member, which must be declared
// before temporary.
AtomicFileWriter::AtomicFileWriter(std::filesystem::path target)
    : target(std::move(target)), temporary(TemporaryPath(this->target))
{}

AtomicFileWriter::~AtomicFileWriter() { CloseTemporary(); }

std::filesystem::path AtomicFileWriter::TemporaryPath(const std::filesystem::path& target)
{
    std::filesystem::path path = target;
    // The same folder means the same file system, which a rename needs.
    path += ".tmp";
    return path;
}

bool AtomicFileWriter::WriteTemporary(std::string_view content)
{
    if (stage != Stage::Start) return Fail("write the temporary file out of order", 0);
    descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) return Fail("create the temporary file", errno);
    if (!WriteAll(descriptor, content)) return Fail("write the temporary file", errno);
    stage = Stage::Written;
    return true;
}

bool AtomicFileWriter::Flush()
{
    if (stage != Stage::Written) return Fail("flush before writing", 0);
    // Without this the rename could reach the disk before the data, and a power cut would leave an
    // empty or partial file.
    if (::fsync(descriptor) != 0) return Fail("flush the temporary file", errno);
    CloseTemporary();
    stage = Stage::Flushed;
    return true;
}

bool AtomicFileWriter::KeepBackup()
{
    if (stage != Stage::Written && stage != Stage::Flushed) return Fail("keep a backup before writing", 0);
    std::error_code error;
    // A first save has nothing to back up, which counts as success.
    if (!std::filesystem::exists(target, error)) return true;
    // The backup itself is swapped in by a rename, so a crash here never leaves half a backup.
    const std::filesystem::path backup = File::BackupPath(target);
    const std::filesystem::path backupTemporary = TemporaryPath(backup);
    if (const std::error_code copyError = CopyForBackup(target, backupTemporary))
        return Fail("copy the old file for the backup", copyError.value());
    if (::rename(backupTemporary.c_str(), backup.c_str()) != 0) return Fail("rename the backup into place", errno);
    return true;
}

bool AtomicFileWriter::Commit()
{
    if (stage != Stage::Flushed) return Fail("replace the file before the new content is flushed", 0);
    if (::rename(temporary.c_str(), target.c_str()) != 0)
        return Fail("rename the temporary file over the old one", errno);
    SyncFolder(target.parent_path());
    stage = Stage::Committed;
    return true;
}

bool AtomicFileWriter::Run(std::string_view content, bool keepBackup)
{
    if (!WriteTemporary(content) || !Flush()) return false;
    if (keepBackup && !KeepBackup()) return false;
    return Commit();
}

// Takes the error number by value, since closing the descriptor below can change errno.
bool AtomicFileWriter::Fail(std::string_view what, int errorNumber)
{
    std::string line = "Cannot " + std::string(what) + " for " + target.string();
    if (errorNumber != 0) line += ": " + std::string(std::strerror(errorNumber));
    Log::Error(line + "; the old file is kept");
    CloseTemporary();
    stage = Stage::Failed;
    return false;
}

void AtomicFileWriter::CloseTemporary()
{
    if (descriptor >= 0) ::close(descriptor);
    // Makes a second call do nothing; Flush, Fail and the destructor may all come here.
    descriptor = -1;
}

}  // namespace engine
