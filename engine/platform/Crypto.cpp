/*
 * Turns byte strings into padded AES-256 blocks and Base64 text and back, using OpenSSL's EVP
 * calls. Both cipher directions go through one Transform, and a failure comes back as a
 * CryptoResult with empty data, so callers test IsOk() before using the bytes. The combined calls
 * chain the two layers, encrypt then encode on the way out, decode then decrypt on the way in, and
 * stop at the first error. No state is kept between calls.
 */
#include "engine/platform/Crypto.h"

#include <openssl/evp.h>

#include <memory>
#include <string>

namespace engine {
namespace {
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CryptoResult Failure(CryptoError error, std::string message) { return {{}, error, std::move(message)}; }

// Runs the whole input through one cipher context in the given direction; the unique_ptr frees the
// context on each return path.
CryptoResult Transform(std::string_view input, std::string_view key, bool encrypt)
{
    // This must come before the init call, which gets a bare pointer and reads 32 bytes from it
    // whatever the length of the view.
    if (key.size() != Crypto::KeySize)
        return Failure(CryptoError::WrongKeyLength, "the key is " + std::to_string(key.size()) + " bytes, not 32");
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context) return Failure(CryptoError::LibraryFailure, "no cipher context");
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_CipherInit_ex(context.get(), EVP_aes_256_ecb(), nullptr, keyBytes, nullptr, encrypt ? 1 : 0) != 1)
        return Failure(CryptoError::LibraryFailure, "the cipher did not start");
    EVP_CIPHER_CTX_set_padding(context.get(), 1);

    // One spare block leaves room for the padding: 16 bytes of plain text become 32, 5 become 16,
    // and empty input still gives one full block.
    std::string output(input.size() + Crypto::BlockSize, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0;
    if (EVP_CipherUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(input.data()),
                         int(input.size())) != 1)
        return Failure(CryptoError::LibraryFailure, "the cipher refused the data");
    // The final call deals with the bytes held back for padding, so it writes after the update's
    // output, and the two counts add up to the true size: 5 bytes encrypt as 0 + 16.
    int last = 0;
    if (EVP_CipherFinal_ex(context.get(), out + written, &last) != 1)
        return Failure(CryptoError::BadPadding, "the padding is invalid: wrong key or damaged data");
    output.resize(std::size_t(written + last));
    return {std::move(output), CryptoError::None, {}};
}

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

bool IsSkippedSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
}  // namespace

CryptoResult Crypto::EncryptAesEcb(std::string_view plain, std::string_view key) { return Transform(plain, key, true); }

CryptoResult Crypto::DecryptAesEcb(std::string_view cipher, std::string_view key)
{
    // This also turns away Base64 text that decoded to nothing, since padded cipher text is at
    // least one block long.
    if (cipher.empty() || cipher.size() % BlockSize != 0)
        return Failure(CryptoError::WrongLength,
                       "the cipher text is " + std::to_string(cipher.size()) + " bytes, not a whole number of blocks");
    return Transform(cipher, key, false);
}

std::string Crypto::EncodeBase64(std::string_view bytes)
{
    // Each started group of 3 bytes takes 4 characters: 1 byte gives 4, 16 bytes give 24.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    // EVP_EncodeBlock writes one line with no breaks, then a terminating zero.
    text.push_back('\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                       reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
    text.resize(std::size_t(length));
    return text;
}

CryptoResult Crypto::DecodeBase64(std::string_view text)
{
    std::string compact;
    compact.reserve(text.size());
    for (const char c : text)
        if (!IsSkippedSpace(c)) compact.push_back(c);
    if (compact.size() % 4 != 0)
        return Failure(CryptoError::BadBase64,
                       "the Base64 text is " + std::to_string(compact.size()) + " characters, not a multiple of 4");
    std::size_t padding = 0;
    // Padding can only close the text: after a "=", an ordinary character is an error, so "AB=C"
    // fails at index 3. The index counts characters left after the spaces were dropped.
    for (std::size_t i = 0; i < compact.size(); ++i) {
        const char c = compact[i];
        if (c == '=') {
            ++padding;
            continue;
        }
        if (padding > 0 || Alphabet.find(c) == std::string_view::npos)
            return Failure(CryptoError::BadBase64, "a character at " + std::to_string(i) + " is not Base64");
    }
    if (padding > 2) return Failure(CryptoError::BadBase64, "the Base64 text ends in more than two \"=\"");

    // For "QUI=" this is 4 / 4 * 3 = 3 bytes, cut to 2 below because of the one "=".
    std::string bytes(compact.size() / 4 * 3, '\0');
    const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                       reinterpret_cast<const unsigned char*>(compact.data()), int(compact.size()));
    if (length < 0) return Failure(CryptoError::BadBase64, "the Base64 text does not decode");
    // EVP_DecodeBlock counts the padding as zero bytes.
    bytes.resize(std::size_t(length) - padding);
    return {std::move(bytes), CryptoError::None, {}};
}

CryptoResult Crypto::EncryptToBase64(std::string_view plain, std::string_view key)
{
    CryptoResult result = EncryptAesEcb(plain, key);
    if (result.IsOk()) result.data = EncodeBase64(result.data);
    return result;
}

CryptoResult Crypto::DecryptFromBase64(std::string_view text, std::string_view key)
{
    CryptoResult decoded = DecodeBase64(text);
    if (!decoded.IsOk()) return decoded;
    return DecryptAesEcb(decoded.data, key);
}

}  // namespace engine
