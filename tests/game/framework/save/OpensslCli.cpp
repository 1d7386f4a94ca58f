/*
 * Runs the openssl command line through the shell, so that save files can be decrypted or made
 * without the game's own cipher code. Both directions pass the current SaveKey as hex and treat a
 * non-zero exit status as failure. Encrypting goes through a temporary plain file beside the
 * target, which is removed whether or not openssl succeeds.
 */
#include "tests/game/framework/save/OpensslCli.h"

#include "engine/platform/Settings.h"

#include <cstdio>
#include <fstream>
#include <memory>

namespace save_test {
namespace {

std::optional<std::string> Run(const std::string& command)
{
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe) return std::nullopt;
    std::string output;
    char buffer[4096];
    while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe.get()))
        output.append(buffer, read);
    // Releasing the pointer first keeps its deleter from closing the pipe a second time; the
    // explicit close is needed for the exit status.
    if (::pclose(pipe.release()) != 0) return std::nullopt;
    return output;
}

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

}  // namespace

std::string SaveKeyHex()
{
    static constexpr char Digits[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char c : engine::Settings::Current().GetString("SaveKey")) {
        // High half first: 'A' is 0x41 and gives "41".
        hex += Digits[c >> 4];
        hex += Digits[c & 15];
    }
    return hex;
}

std::optional<std::string> DecryptWithOpenssl(const std::filesystem::path& file)
{
    return Run("openssl enc -d -aes-256-ecb -K " + SaveKeyHex() + " -a -A -in " + Quoted(file) + " 2>/dev/null");
}

bool EncryptWithOpenssl(std::string_view plain, const std::filesystem::path& file)
{
    const std::filesystem::path plainFile = file.string() + ".plain";
    std::ofstream(plainFile, std::ios::binary) << plain;
    const auto done = Run("openssl enc -aes-256-ecb -K " + SaveKeyHex() + " -a -A -in " + Quoted(plainFile) + " -out " +
                          Quoted(file) + " 2>/dev/null");
    std::filesystem::remove(plainFile);
    return done.has_value();
}

}  // namespace save_test
