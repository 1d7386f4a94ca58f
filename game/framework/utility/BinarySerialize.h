#pragma once
#include "game/framework/utility/DataSerialize.h"

namespace game {

// Stores records in the game's binary form, version 1:
//   bytes 0-3  "SHBS"
//   byte  4    the format version (1)
//   then       one CBOR map (RFC 8949) {"type": <the stored C++ type, "game::PlayerData">, "data": <the record>}
// where the record is its save-file JSON form (fields by name, enumerations as numbers, date-times as ISO text).
// Readers accept every version up to their own and refuse a file of another type, a foreign file or one cut short
// with an error line and a message for the caller; a file is replaced atomically, never left half written.
class BinarySerialize final : public DataSerialize
{
public:
    static constexpr char Magic[4] = {'S', 'H', 'B', 'S'};
    static constexpr std::uint8_t Version = 1;

protected:
    std::string WriteFile(const std::string& filePath, std::string_view typeName, const Json& data) override;
    std::vector<std::uint8_t> WriteMemory(std::string_view typeName, const Json& data) override;
    JsonRead ReadFile(const std::string& filePath, std::string_view typeName) override;
    JsonRead ReadMemory(std::span<const std::uint8_t> bytes, std::string_view typeName) override;

private:
    // The stored record, or why there is none; `source` names the file or memory in the message.
    static JsonRead Decode(std::span<const std::uint8_t> bytes, std::string_view typeName, const std::string& source);
};

}  // namespace game
