/*
 * Wraps a record's JSON form in a short header and a CBOR map, and unwraps it again. Both writers
 * share one encoder, the file writer handing its bytes to an atomic replace. Both readers end in
 * one decoder, which checks the header, then the body, then the stored type before it gives the
 * record out.
 */
#include "game/framework/utility/BinarySerialize.h"

#include "engine/core/Log.h"
#include "engine/platform/File.h"

#include <algorithm>

namespace game {
namespace {
DataSerialize::JsonRead Refuse(std::string message)
{
    // Logged before the move below empties the message, so the log and the caller get the same
    // text.
    engine::Log::Error(message);
    return {std::nullopt, std::move(message)};
}
}  // namespace

std::string BinarySerialize::WriteFile(const std::string& filePath, std::string_view typeName, const Json& data)
{
    const std::vector<std::uint8_t> bytes = WriteMemory(typeName, data);
    const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The file helper has logged why it failed.
    if (!engine::File::ReplaceAtomically(filePath, content)) return "could not write " + filePath;
    return {};
}

std::vector<std::uint8_t> BinarySerialize::WriteMemory(std::string_view typeName, const Json& data)
{
    Json document = Json::object();
    document["type"] = std::string(typeName);
    document["data"] = data;
    // The header goes in first because to_cbor appends to the vector: the map starts at offset 5.
    std::vector<std::uint8_t> bytes(std::begin(Magic), std::end(Magic));
    bytes.push_back(Version);
    Json::to_cbor(document, bytes);
    return bytes;
}

BinarySerialize::JsonRead BinarySerialize::ReadFile(const std::string& filePath, std::string_view typeName)
{
    // A missing file gives neither data nor error, which sets it apart from one that cannot be
    // read.
    if (!engine::File::Exists(filePath)) return {};
    const auto bytes = engine::File::ReadBytes(filePath);
    if (!bytes) return {std::nullopt, "could not read " + filePath};  // the file helper has logged why
    return Decode(*bytes, typeName, filePath);
}

BinarySerialize::JsonRead BinarySerialize::ReadMemory(std::span<const std::uint8_t> bytes, std::string_view typeName)
{
    return Decode(bytes, typeName, "the data in memory");
}

BinarySerialize::JsonRead BinarySerialize::Decode(std::span<const std::uint8_t> bytes, std::string_view typeName,
                                                  const std::string& source)
{
    constexpr std::size_t HeaderSize = sizeof(Magic) + 1;
    // The size test comes first: it keeps the comparison and the version read below inside the
    // span.
    if (bytes.size() < HeaderSize || !std::equal(std::begin(Magic), std::end(Magic), bytes.begin()))
        return Refuse(source + " is not a file of the game's binary form.");
    const std::uint8_t version = bytes[sizeof(Magic)];
    if (version == 0 || version > Version)
        return Refuse(source + " has binary form version " + std::to_string(version) + "; this game reads up to " +
                      std::to_string(Version) + ".");
    // The flags demand that the whole input is consumed and ask for a discarded value instead of
    // an exception, so surplus bytes are refused too.
    const Json document = Json::from_cbor(bytes.begin() + HeaderSize, bytes.end(), true, false);
    // On a const document operator[] needs the key to exist, so contains has to run before it.
    if (document.is_discarded() || !document.is_object() || !document.contains("data") || !document.contains("type") ||
        !document["type"].is_string())
        return Refuse(source + " is damaged or cut short; nothing was read.");
    const auto& stored = document["type"].get_ref<const std::string&>();
    if (stored != typeName) return Refuse(source + " holds a " + stored + ", not a " + std::string(typeName) + ".");
    return {document["data"], {}};
}

}  // namespace game
