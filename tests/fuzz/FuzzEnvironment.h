#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

// What every fuzz target sets up once: a quiet log (the readers log every fault they meet), the save key of the
// settings, and a scratch data folder of the process's own.
class FuzzEnvironment
{
public:
    // 32 characters, as the setting "SaveKey" must be.
    static constexpr std::string_view SaveKey = "fuzz-save-key-0123456789abcdefgh";

    static void Init();
    static const std::filesystem::path& Scratch();
    // An emptied folder of that name inside the scratch folder.
    static std::filesystem::path FreshFolder(const std::string& name);
    static std::string_view Text(const std::uint8_t* data, std::size_t size)
    {
        return {reinterpret_cast<const char*>(data), size};
    }
    // Reports a broken property and aborts, so that libFuzzer keeps the input as a finding.
    [[noreturn]] static void Fail(std::string_view what);
};

}  // namespace fuzz
