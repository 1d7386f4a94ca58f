#pragma once
#include "engine/platform/Crypto.h"
#include "game/framework/save/SaveJson.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace game {

enum class IOReadFailure
{
    None,
    Missing,         // no file
    Empty,           // a file with no text
    NotDecryptable,  // not Base64, or not cipher text of the save key
    NotJson          // decrypts, but is no JSON object
};

// What GetData read: the object, or why there is none, with a message fit for a log line.
template <class T>
struct IOReadResult
{
    std::unique_ptr<T> value;
    IOReadFailure failure = IOReadFailure::None;
    std::string message;
};

// Turns an object into the save file's text and back: JSON, then AES-256 in ECB mode with PKCS#7 padding under the
// 32-character save key (the setting "SaveKey"), then Base64 with no line breaks.
class IOHelper
{
public:
    // Replaces the file atomically, keeping the previous one as its backup; false, with an error line, when it
    // could not (the old file then stays as it was).
    template <class T>
    static bool SetData(const std::string& fileName, const T& pObject);
    template <class T>
    [[nodiscard]] static IOReadResult<T> GetData(const std::string& fileName);

    static void CreateDirectory(const std::string& fileName);
    [[nodiscard]] static bool IsFileExists(const std::string& fileName);
    [[nodiscard]] static bool IsDirectoryExists(const std::string& fileName);
    // Plain UTF-8 text, replacing the file.
    static bool CreateFile(const std::string& fileName, std::string_view content);

    template <class T>
    static std::string SerializeObject(const T& pObject);
    // None, with an error line, when the text is no JSON object.
    template <class T>
    static std::unique_ptr<T> DeserializeObject(std::string_view pString);
    // Base64 of the cipher text.
    [[nodiscard]] static engine::CryptoResult RijndaelEncrypt(std::string_view pString, std::string_view pKey);
    [[nodiscard]] static engine::CryptoResult RijndaelDecrypt(std::string_view pString, std::string_view pKey);

    // Why the setting "SaveKey" cannot serve as the key (missing, or not 32 bytes), naming the setting and never
    // its value; none when it can. Without a key the save is neither read nor written: that is a fault of the
    // build's settings, not of the player's file.
    [[nodiscard]] static std::optional<std::string> SaveKeyFault();

private:
    static bool WriteEncrypted(const std::string& fileName, std::string_view json);
    // The decrypted JSON text, or why there is none.
    static std::variant<std::string, IOReadResult<std::string>> ReadDecrypted(const std::string& fileName);
    static std::optional<SaveJson::Json> ParseObject(std::string_view text);
    static std::string SaveKey();
};

template <class T>
bool IOHelper::SetData(const std::string& fileName, const T& pObject)
{
    return WriteEncrypted(fileName, SerializeObject(pObject));
}

template <class T>
IOReadResult<T> IOHelper::GetData(const std::string& fileName)
{
    auto text = ReadDecrypted(fileName);
    if (auto* failed = std::get_if<IOReadResult<std::string>>(&text))
        return IOReadResult<T>{nullptr, failed->failure, std::move(failed->message)};
    std::unique_ptr<T> value = DeserializeObject<T>(std::get<std::string>(text));
    if (!value) return IOReadResult<T>{nullptr, IOReadFailure::NotJson, fileName + " does not hold a JSON object"};
    return IOReadResult<T>{std::move(value), IOReadFailure::None, {}};
}

template <class T>
std::string IOHelper::SerializeObject(const T& pObject)
{
    // Invalid UTF-8 in a text is replaced rather than refused: the save must always be writable.
    return SaveJson::Write(pObject).dump(-1, ' ', false, SaveJson::Json::error_handler_t::replace);
}

template <class T>
std::unique_ptr<T> IOHelper::DeserializeObject(std::string_view pString)
{
    const std::optional<SaveJson::Json> json = ParseObject(pString);
    if (!json) return nullptr;
    auto value = std::make_unique<T>();
    SaveJson::Reader reader;
    SaveJson::Read(*json, *value, reader);
    return value;
}

}  // namespace game
