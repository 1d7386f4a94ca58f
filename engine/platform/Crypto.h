#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

enum class CryptoError
{
    None,
    WrongKeyLength,  // the key is not 32 bytes
    WrongLength,     // cipher text empty or not whole blocks
    BadPadding,      // the last block does not end in valid padding: wrong key or damaged data
    BadBase64,       // a character outside the alphabet, misplaced "=", or a length not a multiple of 4
    LibraryFailure   // the cipher library refused an operation it should not
};

/// The outcome of a cipher or Base64 step: the bytes, or an error with a message fit for a log line (it never
/// holds the key or the data).
struct CryptoResult
{
    std::string data;
    CryptoError error = CryptoError::None;
    std::string message;

    bool IsOk() const { return error == CryptoError::None; }
};

/// AES-256 in ECB mode with PKCS#7 padding, and standard Base64 with "=" padding and no line breaks. Byte strings
/// travel in std::string. Bad input gives an error result, never a crash or an exception.
class Crypto
{
public:
    static constexpr std::size_t KeySize = 32;
    static constexpr std::size_t BlockSize = 16;

    [[nodiscard]] static CryptoResult EncryptAesEcb(std::string_view plain, std::string_view key);
    [[nodiscard]] static CryptoResult DecryptAesEcb(std::string_view cipher, std::string_view key);

    [[nodiscard]] static std::string EncodeBase64(std::string_view bytes);
    /// Spaces and line breaks are skipped, as hand-edited files may carry them; anything else must be Base64.
    [[nodiscard]] static CryptoResult DecodeBase64(std::string_view text);

    /// Encrypts then encodes: the form of the save file.
    [[nodiscard]] static CryptoResult EncryptToBase64(std::string_view plain, std::string_view key);
    [[nodiscard]] static CryptoResult DecryptFromBase64(std::string_view text, std::string_view key);
};

}  // namespace engine
