/*
 * Wraps whole-file reading, writing and folder work so that callers get a bool or an optional
 * instead of exceptions. File system calls take an error_code, and failed operations are turned
 * into a log line here. Text and byte versions share one reader and one writer, both in binary
 * mode, so line endings pass through unchanged. Safe replacement is left to AtomicFileWriter.
 */
#include "engine/platform/File.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFileWriter.h"

#include <algorithm>
#include <fnmatch.h>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace engine {
namespace {
// Serves strings and byte vectors alike, since both can be built from a pair of char iterators. An
// empty file gives an empty buffer, not nullopt. A missing file is logged as an error, so callers
// for whom it is optional ask Exists first.
template <class Buffer>
std::optional<Buffer> ReadWhole(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Cannot open " + path.string() + " for reading");
        return std::nullopt;
    }
    Buffer buffer((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Log::Error("Cannot read " + path.string());
        return std::nullopt;
    }
    return buffer;
}

bool WriteWhole(const std::filesystem::path& path, const char* data, std::size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(data, std::streamsize(size));
    // Flushed here because an error on buffered bytes would otherwise show only in the destructor,
    // where nobody could report it.
    if (out) out.flush();
    if (!out) {
        Log::Error("Cannot write " + path.string());
        return false;
    }
    return true;
}
}  // namespace

bool File::Exists(const std::filesystem::path& path)
{
    std::error_code error;
    // A path that cannot be examined counts as not existing, and nothing is logged.
    return std::filesystem::exists(path, error);
}

bool File::IsDirectory(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

bool File::CreateDirectories(const std::filesystem::path& path)
{
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // An error does not matter when the folder is there all the same, for instance because another
    // process made it meanwhile.
    if (error && !IsDirectory(path)) {
        Log::Error("Cannot create the folder " + path.string() + ": " + error.message());
        return false;
    }
    return true;
}

std::optional<std::string> File::ReadText(const std::filesystem::path& path) { return ReadWhole<std::string>(path); }

std::optional<std::vector<std::uint8_t>> File::ReadBytes(const std::filesystem::path& path)
{
    return ReadWhole<std::vector<std::uint8_t>>(path);
}

bool File::WriteText(const std::filesystem::path& path, std::string_view text)
{
    return WriteWhole(path, text.data(), text.size());
}

bool File::WriteBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
    return WriteWhole(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool File::ReplaceAtomically(const std::filesystem::path& path, std::string_view content, bool keepBackup)
{
    AtomicFileWriter writer(path);
    return writer.Run(content, keepBackup);
}

std::filesystem::path File::BackupPath(const std::filesystem::path& path)
{
    std::filesystem::path backup = path;
    // Appended to the full name, not put in place of the extension: "save.dat" gives
    // "save.dat.bak".
    backup += ".bak";
    return backup;
}

bool File::Remove(const std::filesystem::path& path)
{
    std::error_code error;
    // Removing a file that is not there sets no error, so it counts as success.
    std::filesystem::remove(path, error);
    if (error) {
        Log::Error("Cannot remove " + path.string() + ": " + error.message());
        return false;
    }
    return true;
}

bool File::Rename(const std::filesystem::path& from, const std::filesystem::path& to)
{
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (error) {
        Log::Error("Cannot rename " + from.string() + " to " + to.string() + ": " + error.message());
        return false;
    }
    return true;
}

std::vector<std::filesystem::path> File::List(const std::filesystem::path& folder, std::string_view pattern)
{
    std::vector<std::filesystem::path> found;
    std::error_code error;
    // Returns before the logging below, which keeps a missing folder silent.
    if (!std::filesystem::is_directory(folder, error)) return found;
    // fnmatch needs a terminated string, and a string_view may not be one.
    const std::string patternText(pattern);
    // The error_code forms of the constructor and the increment keep the walk from throwing; a
    // failed step ends the loop with what was found so far.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        const std::string name = it->path().filename().string();
        // With no flags the match is case-sensitive and "*" also matches names that begin with a
        // dot.
        if (::fnmatch(patternText.c_str(), name.c_str(), 0) == 0) found.push_back(it->path());
    }
    if (error) Log::Error("Cannot list " + folder.string() + ": " + error.message() + "; the list may be incomplete");
    // The system lists entries in no set order, so sorting makes the result repeatable.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace engine
