#pragma once
#include "engine/core/DateTime.h"
#include "game/framework/data/EnumNames.h"
#include "game/framework/data/FieldName.h"
#include "game/framework/save/OrderedMap.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

namespace game {

// The save file's JSON form of any record that lists its fields (FieldRecord): one object per record with every
// field under its name in declaration order; null written as null; enumerations as numbers; maps as objects whose
// member names are the keys as text (an enumeration key as its member name); date-times as ISO 8601 local time.
// Reading matches members by name (or a field's alternate spelling), ignores keys it does not know and leaves
// missing ones as the record's constructor made them. A value of the wrong kind is logged and skipped; it never
// stops the read.
class SaveJson
{
public:
    using Json = nlohmann::ordered_json;

    // Where the read is, for error lines ("PlayerData.PlayerSelectSkill[2]").
    class Reader
    {
    public:
        class Scope
        {
        public:
            Scope(Reader& reader, std::string step) : reader(reader) { reader.path.push_back(std::move(step)); }
            ~Scope() { reader.path.pop_back(); }
            Scope(const Scope&) = delete;
            Scope& operator=(const Scope&) = delete;

        private:
            Reader& reader;
        };

        // Logs that the value here is not `expected`; the field keeps the value it had.
        void Mismatch(std::string_view expected);
        int GetMismatchCount() const { return mismatches; }

    private:
        std::string Path() const;

        std::vector<std::string> path;
        int mismatches = 0;
    };

    template <class T>
    static Json Write(const T& value);
    template <class T>
    static void Read(const Json& json, T& value, Reader& reader);

    static Json WriteFloat(float value);
    static Json WriteDateTime(const engine::DateTime& value);
    // ISO 8601 with or without a fraction; a trailing "Z" or UTC offset is dropped so the wall time stays.
    static std::optional<engine::DateTime> ParseDateTime(std::string_view text);

private:
    template <class T>
    struct Kind
    {
        static constexpr bool optional = false, shared = false, vector = false, map = false;
    };
    template <class T>
    struct Kind<std::optional<T>>
    {
        static constexpr bool optional = true, shared = false, vector = false, map = false;
    };
    template <class T>
    struct Kind<std::shared_ptr<T>>
    {
        static constexpr bool optional = false, shared = true, vector = false, map = false;
    };
    template <class T>
    struct Kind<std::vector<T>>
    {
        static constexpr bool optional = false, shared = false, vector = true, map = false;
    };
    template <class K, class V>
    struct Kind<OrderedMap<K, V>>
    {
        static constexpr bool optional = false, shared = false, vector = false, map = true;
    };
    template <class K, class V>
    struct Kind<std::map<K, V>>
    {
        static constexpr bool optional = false, shared = false, vector = false, map = true;
    };
    template <class T>
    static constexpr bool Unsupported = false;

    static void ReadBool(const Json& json, bool& value, Reader& reader);
    static void ReadInt(const Json& json, int& value, Reader& reader);
    static void ReadFloat(const Json& json, float& value, Reader& reader);
    static void ReadString(const Json& json, std::string& value, Reader& reader);
    static void ReadDateTime(const Json& json, engine::DateTime& value, Reader& reader);
    template <class E>
    static void ReadEnum(const Json& json, E& value, Reader& reader);
    template <class T>
    static void ReadVector(const Json& json, std::vector<T>& value, Reader& reader);
    template <class Map>
    static void ReadMap(const Json& json, Map& value, Reader& reader);
    template <class T>
    static void ReadRecord(const Json& json, T& value, Reader& reader);

    template <class K>
    static std::string KeyText(K key);
    template <class K>
    static std::optional<K> ParseKey(const std::string& text);
};

template <class T>
SaveJson::Json SaveJson::Write(const T& value)
{
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return WriteFloat(value);
    } else if constexpr (std::is_same_v<T, engine::DateTime>) {
        return WriteDateTime(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (Kind<T>::optional || Kind<T>::shared) {
        return value ? Write(*value) : Json(nullptr);
    } else if constexpr (Kind<T>::vector) {
        Json array = Json::array();
        for (const typename T::value_type& element : value)
            array.push_back(Write<typename T::value_type>(element));
        return array;
    } else if constexpr (Kind<T>::map) {
        Json object = Json::object();
        for (const auto& [key, element] : value)
            object[KeyText(key)] = Write(element);
        return object;
    } else if constexpr (FieldRecord<T>) {
        Json object = Json::object();
        T::VisitFields([&](FieldName field, auto member) { object[std::string(field.name)] = Write(value.*member); });
        return object;
    } else {
        static_assert(Unsupported<T>, "no JSON form for this type");
    }
}

template <class T>
void SaveJson::Read(const Json& json, T& value, Reader& reader)
{
    if constexpr (std::is_same_v<T, bool>) {
        ReadBool(json, value, reader);
    } else if constexpr (std::is_same_v<T, int>) {
        ReadInt(json, value, reader);
    } else if constexpr (std::is_same_v<T, float>) {
        ReadFloat(json, value, reader);
    } else if constexpr (std::is_same_v<T, std::string>) {
        ReadString(json, value, reader);
    } else if constexpr (std::is_same_v<T, engine::DateTime>) {
        ReadDateTime(json, value, reader);
    } else if constexpr (std::is_enum_v<T>) {
        ReadEnum(json, value, reader);
    } else if constexpr (Kind<T>::optional) {
        if (json.is_null()) {
            value.reset();
            return;
        }
        typename T::value_type read = value.value_or(typename T::value_type{});
        Read(json, read, reader);
        value = std::move(read);
    } else if constexpr (Kind<T>::shared) {
        if (json.is_null()) {
            value.reset();
            return;
        }
        auto read = std::make_shared<typename T::element_type>();
        Read(json, *read, reader);
        value = std::move(read);
    } else if constexpr (Kind<T>::vector) {
        ReadVector(json, value, reader);
    } else if constexpr (Kind<T>::map) {
        ReadMap(json, value, reader);
    } else if constexpr (FieldRecord<T>) {
        ReadRecord(json, value, reader);
    } else {
        static_assert(Unsupported<T>, "no JSON form for this type");
    }
}

template <class E>
void SaveJson::ReadEnum(const Json& json, E& value, Reader& reader)
{
    using Underlying = std::underlying_type_t<E>;
    if (json.is_number_unsigned()) {
        // Read as unsigned: 2^63 and above would wrap to a negative number through the signed read.
        const auto number = json.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<Underlying>::max())) {
            value = static_cast<E>(number);
            return;
        }
    } else if (json.is_number_integer()) {
        // A number that names no member is kept as it is, so that it is written back unchanged.
        const auto number = json.get<std::int64_t>();
        if (number >= std::numeric_limits<Underlying>::min() && number <= std::numeric_limits<Underlying>::max()) {
            value = static_cast<E>(number);
            return;
        }
    } else if constexpr (NamedEnum<E>) {
        if (json.is_string()) {
            if (const auto member = EnumFromName<E>(json.get_ref<const std::string&>())) {
                value = *member;
                return;
            }
        }
    }
    reader.Mismatch("a member number");
}

template <class T>
void SaveJson::ReadVector(const Json& json, std::vector<T>& value, Reader& reader)
{
    // A null inner list (a list of lists) reads as empty.
    if (json.is_null()) {
        value.clear();
        return;
    }
    if (!json.is_array()) {
        reader.Mismatch("a list");
        return;
    }
    std::vector<T> read;
    read.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        // An element that does not fit keeps its place, so lists that run side by side stay aligned.
        T element{};
        Reader::Scope scope(reader, "[" + std::to_string(i) + "]");
        Read(json[i], element, reader);
        read.push_back(std::move(element));
    }
    value = std::move(read);
}

template <class Map>
void SaveJson::ReadMap(const Json& json, Map& value, Reader& reader)
{
    using K = typename Map::key_type;
    using V = typename Map::mapped_type;
    if (!json.is_object()) {
        reader.Mismatch("a map");
        return;
    }
    // Entries go into the map the constructor made (a gun's four empty slots stay when the file lists fewer), in
    // the file's order after those.
    for (const auto& [keyText, element] : json.items()) {
        Reader::Scope scope(reader, "[" + keyText + "]");
        const std::optional<K> key = ParseKey<K>(keyText);
        if (!key) {
            reader.Mismatch("an entry with a valid key");
            continue;
        }
        V read{};
        Read(element, read, reader);
        value.insert_or_assign(*key, std::move(read));
    }
}

template <class T>
void SaveJson::ReadRecord(const Json& json, T& value, Reader& reader)
{
    if (!json.is_object()) {
        reader.Mismatch("an object");
        return;
    }
    T::VisitFields([&](FieldName field, auto member) {
        auto found = json.find(std::string(field.name));
        if (found == json.end() && !field.alias.empty()) found = json.find(std::string(field.alias));
        if (found == json.end()) return;
        Reader::Scope scope(reader, std::string(field.name));
        Read(*found, value.*member, reader);
    });
}

template <class K>
std::string SaveJson::KeyText(K key)
{
    if constexpr (std::is_enum_v<K>) {
        if constexpr (NamedEnum<K>) {
            if (const std::string_view name = EnumName(key); !name.empty()) return std::string(name);
        }
        return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    } else {
        static_assert(std::is_same_v<K, int>, "map keys are ints or enumerations");
        return std::to_string(key);
    }
}

template <class K>
std::optional<K> SaveJson::ParseKey(const std::string& text)
{
    if constexpr (NamedEnum<K>) {
        if (const auto member = EnumFromName<K>(text)) return member;
    }
    int number = 0;
    if (const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return static_cast<K>(number);
}

}  // namespace game
