/*
 * Checks AES-256 in ECB mode with whole-block padding, and the Base64 text around it, against
 * fixed outputs and by round trips. Encryption pads, encrypts and then encodes; decryption runs
 * the same path backwards, and each stage has its own error. Results come back as a value with
 * data, an error and a message, so tests look at the status before the data.
 */
#include "engine/platform/Crypto.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace {
using engine::Crypto;
using engine::CryptoError;
using engine::CryptoResult;

const std::string TestKey = "0123456789abcdef0123456789abcdef";

// Turns each pair of digits into one byte, so "8ea2" gives the two bytes 0x8e and 0xa2. A digit
// left over at the end is dropped, and std::stoi throws when a pair does not start with a
// hexadecimal digit.
std::string FromHex(std::string_view hex)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(char(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

// Expected texts made with: printf '%s' TEXT | openssl enc -aes-256-ecb -K <hex of TestKey> -nosalt -base64 -A
struct KnownVector
{
    const char* plain;
    const char* base64;
};

void PrintTo(const KnownVector& c, std::ostream* out) { *out << c.base64; }

class CryptoKnownVectorTest : public ::testing::TestWithParam<KnownVector>
{};

TEST_P(CryptoKnownVectorTest, MatchesTheOpensslCommandLine)
{
    const CryptoResult encrypted = Crypto::EncryptToBase64(GetParam().plain, TestKey);
    ASSERT_TRUE(encrypted.IsOk()) << encrypted.message;
    EXPECT_EQ(encrypted.data, GetParam().base64);

    const CryptoResult decrypted = Crypto::DecryptFromBase64(GetParam().base64, TestKey);
    ASSERT_TRUE(decrypted.IsOk()) << decrypted.message;
    EXPECT_EQ(decrypted.data, GetParam().plain);
}

// The three plain texts hold 0, 16 and 34 bytes (each Chinese character takes three in UTF-8).
// They pad to 16, 32 and 48 bytes, which is 24, 44 and 64 characters of Base64.
INSTANTIATE_TEST_SUITE_P(
    Crypto, CryptoKnownVectorTest,
    ::testing::Values(KnownVector{"", "iqNiQf3o3wVNwyXGxpW4ng=="},
                      // a whole block of plain text gets a whole block of padding
                      KnownVector{"0123456789abcdef", "+DyaYNwM25ghn3nW1dsWNYqjYkH96N8FTcMlxsaVuJ4="},
                      KnownVector{"{\"PlayerName\":\"玩家\",\"Gold\":100}",
                                  "GIRovzpsc9EUkYx5Acz+UQDD/1rHeg6XnkPCgHPwOyHERyahjiN8UDxuLn8Im9sT"}));

TEST(Crypto, FirstBlockMatchesTheStandardAes256Vector)
{
    const std::string key = FromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
    const CryptoResult encrypted = Crypto::EncryptAesEcb(FromHex("00112233445566778899aabbccddeeff"), key);
    ASSERT_TRUE(encrypted.IsOk());
    // The 16 input bytes fill one block and the padding adds a second. ECB encrypts blocks
    // independently, so the first one can be compared alone.
    ASSERT_EQ(encrypted.data.size(), 32u);
    EXPECT_EQ(encrypted.data.substr(0, 16), FromHex("8ea2b7ca516745bfeafc49904b496089"));
}

TEST(Crypto, RoundTripsEveryLengthAroundABlockWithTheSaveFileSize)
{
    for (std::size_t length = 0; length <= 48; ++length) {
        std::string plain;
        // The pattern starts with a zero byte and passes 127 from i = 4 (148), so text handling
        // that stops at NUL or assumes ASCII would show up.
        for (std::size_t i = 0; i < length; ++i)
            plain.push_back(char(i * 37));
        const CryptoResult encrypted = Crypto::EncryptToBase64(plain, TestKey);
        ASSERT_TRUE(encrypted.IsOk());
        // n bytes make 16 * (floor(n / 16) + 1) cipher bytes, then 4 * ceil(that / 3) characters.
        const std::size_t cipherBytes = 16 * (length / 16 + 1);
        // For example, 15 bytes give 16 cipher bytes and 24 characters, while 16 bytes give 32 and
        // 44.
        EXPECT_EQ(encrypted.data.size(), 4 * ((cipherBytes + 2) / 3)) << length;
        EXPECT_EQ(encrypted.data.find('\n'), std::string::npos);
        const CryptoResult decrypted = Crypto::DecryptFromBase64(encrypted.data, TestKey);
        ASSERT_TRUE(decrypted.IsOk()) << decrypted.message;
        EXPECT_EQ(decrypted.data, plain) << length;
    }
}

struct BadInput
{
    const char* name;
    std::string text;
    std::string key;
    CryptoError expected;
};

void PrintTo(const BadInput& c, std::ostream* out) { *out << c.name; }

class CryptoBadInputTest : public ::testing::TestWithParam<BadInput>
{};

TEST_P(CryptoBadInputTest, GivesTheErrorInsteadOfData)
{
    const CryptoResult result = Crypto::DecryptFromBase64(GetParam().text, GetParam().key);
    EXPECT_EQ(result.error, GetParam().expected) << result.message;
    EXPECT_TRUE(result.data.empty());
    EXPECT_FALSE(result.message.empty());
    // The message must not reveal the key. Searching for an empty key would match at position 0,
    // so a byte not expected in a message stands in for it.
    EXPECT_EQ(result.message.find(GetParam().key.empty() ? "\x01" : GetParam().key), std::string::npos);
}

const std::string Valid = "GIRovzpsc9EUkYx5Acz+UQDD/1rHeg6XnkPCgHPwOyHERyahjiN8UDxuLn8Im9sT";

// Each row trips one stage. 60 characters decode to 45 bytes, which is good Base64 but no whole
// number of blocks; the rows with a foreign character or misplaced padding keep the length a
// multiple of four, so length alone cannot reject them. A wrong key shows only in the padding
// after decryption, which fits by chance for about one key in 256, so a new key or text here may
// change the result.
INSTANTIATE_TEST_SUITE_P(
    Crypto, CryptoBadInputTest,
    ::testing::Values(BadInput{"ShortKey", Valid, "0123456789abcdef", CryptoError::WrongKeyLength},
                      BadInput{"LongKey", Valid, TestKey + "x", CryptoError::WrongKeyLength},
                      BadInput{"WrongKey", Valid, "fedcba9876543210fedcba9876543210", CryptoError::BadPadding},
                      BadInput{"Empty", "", TestKey, CryptoError::WrongLength},
                      BadInput{"TruncatedToPartBlock", Valid.substr(0, 60), TestKey, CryptoError::WrongLength},
                      BadInput{"NotAMultipleOfFour", Valid.substr(0, 63), TestKey, CryptoError::BadBase64},
                      BadInput{"ForeignCharacter", "GIRo*zps" + Valid.substr(8), TestKey, CryptoError::BadBase64},
                      BadInput{"PaddingInTheMiddle", "GIR=vzps" + Valid.substr(8), TestKey, CryptoError::BadBase64},
                      BadInput{"ThreePaddingMarks", Valid.substr(0, 61) + "===", TestKey, CryptoError::BadBase64},
                      BadInput{"PlainJson", "{\"Gold\":100}", TestKey, CryptoError::BadBase64}),
    [](const ::testing::TestParamInfo<BadInput>& info) { return info.param.name; });

TEST(Crypto, DecodingSkipsLineBreaksAndSpaces)
{
    const CryptoResult decoded = Crypto::DecodeBase64("aGVs\r\nbG8=\n");
    ASSERT_TRUE(decoded.IsOk());
    EXPECT_EQ(decoded.data, "hello");
}

TEST(Crypto, Base64KeepsEveryPaddingLength)
{
    // The explicit length keeps the leading NUL, which would otherwise end the string at once.
    for (const std::string& plain : std::vector<std::string>{"", "a", "ab", "abc", std::string("\0\xff", 2)}) {
        const std::string text = Crypto::EncodeBase64(plain);
        const CryptoResult decoded = Crypto::DecodeBase64(text);
        ASSERT_TRUE(decoded.IsOk());
        EXPECT_EQ(decoded.data, plain) << text;
    }
    // A round trip would also pass with a wrong but consistent alphabet, so one exact text is
    // pinned.
    EXPECT_EQ(Crypto::EncodeBase64("ab"), "YWI=");
}

}  // namespace
