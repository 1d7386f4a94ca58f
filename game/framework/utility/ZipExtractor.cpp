/*
 * Unpacks an archive in three passes: list and check the entries, write them into a staging
 * folder, then rename the files into the target. A refusal in the first pass returns before
 * anything is created on disk, and an error in the second skips the third. Once staging has begun,
 * its folder is removed on success and on failure alike. Steps report by error text, where empty
 * means success, and the first error ends the work.
 */
#include "game/framework/utility/ZipExtractor.h"

#include <zip.h>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <random>
#include <system_error>
#include <variant>
#include <vector>

namespace game {
namespace {
namespace fs = std::filesystem;

struct Entry
{
    zip_uint64_t index = 0;
    fs::path path;  // below the folder
    bool folder = false;
    zip_uint64_t size = 0;
};

struct ArchiveCloser
{
    // zip_discard closes the archive without writing anything back, which suits one opened
    // read-only.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

std::string ZipError(zip_t* archive) { return zip_strerror(archive); }

// Kinds of entry a phone's folder may hold; links, devices and pipes are refused.
bool IsPlainKind(zip_t* archive, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
    if (system != ZIP_OPSYS_UNIX) return true;
    // Unix archives keep the file mode in the upper 16 bits: 0xA1FF0000 shifts to 0xA1FF, whose
    // type bits 0xA000 mean a symbolic link, so it is refused. A kind of 0 means no type was
    // recorded and passes.
    const auto kind = (attributes >> 16) & S_IFMT;
    return kind == 0 || kind == S_IFREG || kind == S_IFDIR;
}

// Gives the entries in archive order, or the reason the first unacceptable one refuses the whole
// archive.
std::variant<std::vector<Entry>, std::string> ListEntries(zip_t* archive)
{
    std::vector<Entry> entries;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &stat) != 0 || !stat.name)
            return "entry " + std::to_string(i) + " cannot be read: " + ZipError(archive);
        const std::string_view name(stat.name);
        const auto path = ZipExtractor::SafeEntryPath(name);
        if (!path) return "the entry \"" + std::string(name) + "\" would be written outside the folder";
        if (!IsPlainKind(archive, zip_uint64_t(i)))
            return "the entry \"" + std::string(name) + "\" is a link or a special file";
        // back() needs a non-empty name, which SafeEntryPath has ensured by now. The trailing
        // separator marks a folder and has to be read from the name, since the built path no
        // longer carries it.
        const bool folder = name.back() == '/' || name.back() == '\\';
        entries.push_back({zip_uint64_t(i), *path, folder, stat.size});
    }
    return entries;
}

std::string WriteEntry(zip_t* archive, const Entry& entry, const fs::path& to)
{
    std::error_code failed;
    if (entry.folder) {
        fs::create_directories(to, failed);
        return failed ? "cannot make " + to.string() + ": " + failed.message() : "";
    }
    // An archive need not list a folder ahead of the files in it, so the parents are made here.
    fs::create_directories(to.parent_path(), failed);
    if (failed) return "cannot make " + to.parent_path().string() + ": " + failed.message();
    zip_file_t* source = zip_fopen_index(archive, entry.index, 0);
    if (!source) return "cannot open \"" + entry.path.string() + "\": " + ZipError(archive);
    std::FILE* target = std::fopen(to.c_str(), "wb");
    std::string error = target ? "" : "cannot write " + to.string();
    std::array<char, 64 * 1024> buffer;
    zip_uint64_t copied = 0;
    // Does not run at all when the target failed to open; the source is still closed below.
    while (error.empty()) {
        // Reads on until 0 rather than stopping at the listed size, because libzip checks the CRC
        // at the end of the data and reports a mismatch from the read that gets there.
        const zip_int64_t got = zip_fread(source, buffer.data(), buffer.size());
        if (got < 0) error = "\"" + entry.path.string() + "\" is damaged: " + zip_file_strerror(source);
        if (got <= 0) break;
        if (std::fwrite(buffer.data(), 1, std::size_t(got), target) != std::size_t(got))
            error = "cannot write " + to.string();
        copied += zip_uint64_t(got);
    }
    if (error.empty() && copied != entry.size) error = "\"" + entry.path.string() + "\" is cut short";
    // fclose flushes what is still buffered, so a full disk may show only here. An earlier error
    // is kept, as it came first.
    if (target && std::fclose(target) != 0 && error.empty()) error = "cannot finish " + to.string();
    zip_fclose(source);
    return error;
}

// A link anywhere on the way would carry a file outside the folder.
bool PassesThroughLink(const fs::path& folder, const fs::path& relative)
{
    fs::path at = folder;
    for (const fs::path& part : relative) {
        at /= part;
        std::error_code missing;
        // For a/b.txt this looks at folder/a, then folder/a/b.txt. symlink_status does not follow
        // the link it is asked about, and a part that does not exist yet counts as no link.
        if (fs::is_symlink(fs::symlink_status(at, missing))) return true;
    }
    return false;
}

std::string MoveIntoPlace(const std::vector<Entry>& entries, const fs::path& staging, const fs::path& folder)
{
    std::error_code made;
    fs::create_directories(folder, made);
    if (made) return "cannot make " + folder.string() + ": " + made.message();
    for (const Entry& entry : entries) {
        // The listing pass saw only the archive; links already on the disk are found here, before
        // the entry is placed.
        if (PassesThroughLink(folder, entry.path))
            return "\"" + entry.path.string() + "\" would pass through a link in " + folder.string();
        const fs::path to = folder / entry.path;
        std::error_code failed;
        if (entry.folder) {
            fs::create_directories(to, failed);
        } else {
            fs::create_directories(to.parent_path(), failed);
            // Staging lies beside the target, normally on the same filesystem, as a rename needs.
            // An existing file of that name is replaced.
            if (!failed) fs::rename(staging / entry.path, to, failed);
        }
        if (failed) return "cannot place " + to.string() + ": " + failed.message();
    }
    return {};
}

fs::path StagingFolder(const fs::path& folder)
{
    std::random_device seed;
    // For /data/pack and a random number of 123 this gives /data/.pack.unzip-123.
    return folder.parent_path() / ("." + folder.filename().string() + ".unzip-" + std::to_string(seed()));
}
}  // namespace

std::optional<fs::path> ZipExtractor::SafeEntryPath(std::string_view entryName)
{
    if (entryName.empty() || entryName.front() == '/' || entryName.front() == '\\') return std::nullopt;
    if (entryName.size() >= 2 && entryName[1] == ':') return std::nullopt;  // a drive letter
    fs::path path;
    std::size_t start = 0;
    // With <=, a name ending in a separator gets one last, empty part, which is dropped.
    // "a//b/./c.txt" becomes a/b/c.txt.
    while (start <= entryName.size()) {
        const std::size_t end = std::min(entryName.find_first_of("/\\", start), entryName.size());
        const std::string_view part = entryName.substr(start, end - start);
        // Refused wherever it stands, even in "a/../b", which would stay inside.
        if (part == "..") return std::nullopt;
        if (part.find('\0') != std::string_view::npos) return std::nullopt;
        if (!part.empty() && part != ".") path /= std::string(part);
        start = end + 1;
    }
    // A name such as "./" leaves no parts and would mean the folder itself.
    if (path.empty()) return std::nullopt;
    return path;
}

std::string ZipExtractor::Extract(const fs::path& archivePath, const fs::path& folderPath)
{
    int code = 0;
    const Archive archive(zip_open(archivePath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!archive) {
        zip_error_t error;
        // There is no archive object to ask after a failed open, so the text is made from the
        // code.
        zip_error_init_with_code(&error, code);
        std::string text = archivePath.string() + " is not a readable zip archive: " + zip_error_strerror(&error);
        zip_error_fini(&error);
        return text;
    }
    auto listed = ListEntries(archive.get());
    if (auto* refused = std::get_if<std::string>(&listed)) return archivePath.string() + ": " + *refused;
    const auto& entries = std::get<std::vector<Entry>>(listed);

    const fs::path folder = fs::absolute(folderPath).lexically_normal();
    // "/data/pack/" has no file name after its last slash; its parent path is /data/pack, so both
    // spellings give the same target and a staging folder beside it.
    const fs::path target = folder.has_filename() ? folder : folder.parent_path();
    std::error_code failed;
    fs::create_directories(target.parent_path(), failed);
    const fs::path staging = StagingFolder(target);
    std::string error;
    for (const Entry& entry : entries) {
        error = WriteEntry(archive.get(), entry, staging / entry.path);
        if (!error.empty()) break;
    }
    if (error.empty()) error = MoveIntoPlace(entries, staging, target);
    // Needed after success too, as the moves take only the files and leave the staged folders
    // behind. A failure to remove them is not reported.
    fs::remove_all(staging, failed);
    return error.empty() ? "" : archivePath.string() + ": " + error;
}

}  // namespace game
