#pragma once
#include "game/framework/core/TypeName.h"
#include "game/framework/save/SaveJson.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace game {

// What a read gave: the value, or none with `error` saying why. None with no error: there was nothing to read.
template <class T>
struct DeserializeResult
{
    std::optional<T> value;
    std::string error;
};

// Stores any record that lists its fields (or a list or map of them) in a file or in memory and reads it back. The
// record goes through its save-file JSON form; a derived class chooses how that is stored. This base stores
// nothing: writing does nothing and reading gives none.
class DataSerialize
{
public:
    using Json = SaveJson::Json;

    virtual ~DataSerialize() = default;

    // Replaces the file; the error, or empty on success.
    template <class T>
    [[nodiscard]] std::string Serialize(const std::string& filePath, const T& data);
    // Empty when nothing was stored.
    template <class T>
    [[nodiscard]] std::vector<std::uint8_t> SerializeToMemory(const T& data);
    // None without an error when the file does not exist.
    template <class T>
    [[nodiscard]] DeserializeResult<T> Deserialize(const std::string& filePath);
    template <class T>
    [[nodiscard]] DeserializeResult<T> DeserializeFromMemory(std::span<const std::uint8_t> memoryDatas);

    // A stored record in its JSON form, or why there is none.
    struct JsonRead
    {
        std::optional<Json> data;
        std::string error;
    };

protected:
    // The type-independent steps. `typeName` names what is stored, so that a read of another type is refused.
    virtual std::string WriteFile(const std::string& filePath, std::string_view typeName, const Json& data);
    virtual std::vector<std::uint8_t> WriteMemory(std::string_view typeName, const Json& data);
    virtual JsonRead ReadFile(const std::string& filePath, std::string_view typeName);
    virtual JsonRead ReadMemory(std::span<const std::uint8_t> bytes, std::string_view typeName);

private:
    template <class T>
    static DeserializeResult<T> FromJson(JsonRead read);
};

template <class T>
std::string DataSerialize::Serialize(const std::string& filePath, const T& data)
{
    return WriteFile(filePath, FullTypeName(typeid(T)), SaveJson::Write(data));
}

template <class T>
std::vector<std::uint8_t> DataSerialize::SerializeToMemory(const T& data)
{
    return WriteMemory(FullTypeName(typeid(T)), SaveJson::Write(data));
}

template <class T>
DeserializeResult<T> DataSerialize::Deserialize(const std::string& filePath)
{
    return FromJson<T>(ReadFile(filePath, FullTypeName(typeid(T))));
}

template <class T>
DeserializeResult<T> DataSerialize::DeserializeFromMemory(std::span<const std::uint8_t> memoryDatas)
{
    return FromJson<T>(ReadMemory(memoryDatas, FullTypeName(typeid(T))));
}

template <class T>
DeserializeResult<T> DataSerialize::FromJson(JsonRead read)
{
    if (!read.data) return {std::nullopt, std::move(read.error)};
    T value{};
    SaveJson::Reader reader;
    SaveJson::Read(*read.data, value, reader);
    return {std::move(value), {}};
}

}  // namespace game
