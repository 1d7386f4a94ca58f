#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace save_test {

// The save file checked from outside the game: the openssl command line with the save key of the settings
// (`openssl enc [-d] -aes-256-ecb -K <hex of the key> -a -A`).
std::string SaveKeyHex();
// The plain text of a save file, or none when openssl refuses it.
std::optional<std::string> DecryptWithOpenssl(const std::filesystem::path& file);
// Writes `plain` to `file` as a save file made by hand.
bool EncryptWithOpenssl(std::string_view plain, const std::filesystem::path& file);

}  // namespace save_test
