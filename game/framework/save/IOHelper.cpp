/*
 * Carries save text between memory and disk for the templates in the header. Writing checks the
 * key, encrypts, then replaces the file, and a failure at either of the first two steps returns
 * before the file is touched. Reading goes the other way and names the step that failed, leaving
 * the JSON check to ParseObject.
 */
#include "game/framework/save/IOHelper.h"

#include "engine/platform/File.h"
#include "engine/platform/Settings.h"
#include "engine/core/Log.h"

namespace game {

void IOHelper::CreateDirectory(const std::string& fileName)
{
    if (!engine::File::IsDirectory(fileName)) engine::File::CreateDirectories(fileName);
}

// A directory of that name does not count as a file.
bool IOHelper::IsFileExists(const std::string& fileName)
{
    return engine::File::Exists(fileName) && !engine::File::IsDirectory(fileName);
}

bool IOHelper::IsDirectoryExists(const std::string& fileName) { return engine::File::IsDirectory(fileName); }

bool IOHelper::CreateFile(const std::string& fileName, std::string_view content)
{
    return engine::File::WriteText(fileName, content);
}

engine::CryptoResult IOHelper::RijndaelEncrypt(std::string_view pString, std::string_view pKey)
{
    return engine::Crypto::EncryptToBase64(pString, pKey);
}

engine::CryptoResult IOHelper::RijndaelDecrypt(std::string_view pString, std::string_view pKey)
{
    return engine::Crypto::DecryptFromBase64(pString, pKey);
}

std::optional<std::string> IOHelper::SaveKeyFault()
{
    const engine::Settings& settings = engine::Settings::Current();
    const std::string where =
        " (settings.json, or the environment variable " + engine::Settings::EnvironmentName("SaveKey") + ")";
    if (!settings.Has("SaveKey")) return "the setting SaveKey is not set" + where;
    // The length is in bytes, not characters: a letter that takes two bytes in UTF-8 counts twice.
    const std::size_t length = SaveKey().size();
    if (length != engine::Crypto::KeySize)
        return "the setting SaveKey" + where + " is " + std::to_string(length) + " bytes long, not " +
               std::to_string(engine::Crypto::KeySize);
    return std::nullopt;
}

bool IOHelper::WriteEncrypted(const std::string& fileName, std::string_view json)
{
    if (const auto fault = SaveKeyFault()) {
        engine::Log::Error("Cannot encrypt the save for " + fileName + ": " + *fault + "; the file stays as it was.");
        return false;
    }
    const engine::CryptoResult cipher = RijndaelEncrypt(json, SaveKey());
    if (!cipher.IsOk()) {
        engine::Log::Error("Cannot encrypt the save for " + fileName + ": " + cipher.message +
                           "; the file stays as it was.");
        return false;
    }
    return engine::File::ReplaceAtomically(fileName, cipher.data, true);
}

// The string alternative means success; whether it holds JSON is not yet known.
std::variant<std::string, IOReadResult<std::string>> IOHelper::ReadDecrypted(const std::string& fileName)
{
    using Failed = IOReadResult<std::string>;
    if (!IsFileExists(fileName)) return Failed{nullptr, IOReadFailure::Missing, "there is no file " + fileName};
    std::optional<std::string> text = engine::File::ReadText(fileName);
    // A file that exists but cannot be read also reports Missing; only the message tells the two
    // apart.
    if (!text) return Failed{nullptr, IOReadFailure::Missing, fileName + " cannot be read"};
    if (text->empty()) return Failed{nullptr, IOReadFailure::Empty, fileName + " is empty"};
    engine::CryptoResult plain = RijndaelDecrypt(*text, SaveKey());
    if (!plain.IsOk()) return Failed{nullptr, IOReadFailure::NotDecryptable, fileName + ": " + plain.message};
    // The move is explicit because a member of a local is not moved implicitly on return.
    return std::move(plain.data);
}

std::optional<SaveJson::Json> IOHelper::ParseObject(std::string_view text)
{
    // With exceptions switched off, bad syntax yields a discarded value instead of a throw. Valid
    // JSON such as [1] is refused too, as it is no object.
    SaveJson::Json json = SaveJson::Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        engine::Log::Error("Save text is not a JSON object; it is not read.");
        return std::nullopt;
    }
    return json;
}

std::string IOHelper::SaveKey() { return engine::Settings::Current().GetString("SaveKey"); }

}  // namespace game
