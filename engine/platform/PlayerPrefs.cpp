/*
 * Keeps typed preferences in a map that is filled from a JSON file on construction and written
 * back by Save. The setters go through Store, which marks the map dirty only on a real change, and
 * Save does nothing while it is clean. The getters go through Lookup, which treats a missing key
 * and a key of another type alike. One store per process sits in a static slot, and dropping it
 * discards unsaved changes.
 */
#include "engine/platform/PlayerPrefs.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/File.h"
#include "engine/platform/PlatformServices.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>

namespace engine {
namespace {
std::unique_ptr<PlayerPrefs>& CurrentSlot()
{
    static std::unique_ptr<PlayerPrefs> current;
    return current;
}

// None for anything the store cannot hold as it is: a number past the int's or the float's range (an unsigned
// read as signed would wrap, a float would become infinity and be written back as null).
std::optional<std::variant<std::string, int, float>> ToValue(const nlohmann::json& item)
{
    if (item.is_string()) return item.get<std::string>();
    // Tested before the integer case because the library's is_number_integer is true for unsigned
    // numbers as well. For example 3000000000 is above 2147483647 and gives none instead of
    // wrapping to a negative int.
    if (item.is_number_unsigned()) {
        const auto number = item.get<unsigned long long>();
        if (number > static_cast<unsigned long long>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(number);
    }
    if (item.is_number_integer()) {
        const auto number = item.get<long long>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(number);
    }
    if (item.is_number_float()) {
        const double number = item.get<double>();
        // Written as a negated <= so that NaN, which fails every comparison, is refused too. 1e39
        // is a valid double but exceeds the float maximum of about 3.4e38, so it gives none.
        if (!(std::fabs(number) <= std::numeric_limits<float>::max())) return std::nullopt;
        return static_cast<float>(number);
    }
    return std::nullopt;
}

std::filesystem::path AsidePath(const std::filesystem::path& file)
{
    std::filesystem::path aside = file;
    // Appends to the whole name instead of replacing the extension: PlayerPrefs.json becomes
    // PlayerPrefs.json.unreadable in the same folder.
    aside += ".unreadable";
    return aside;
}
}  // namespace

PlayerPrefs::PlayerPrefs(std::filesystem::path file) : file(std::move(file)) { Read(); }

std::filesystem::path PlayerPrefs::DefaultPath() { return DataPaths::GetPersistentDataPath() / "PlayerPrefs.json"; }

PlayerPrefs& PlayerPrefs::Current()
{
    // The engine's platform services save the store on pause and at shutdown; make sure they exist.
    if (Engine* engine = Engine::TryCurrent()) engine->GetSubsystem<PlatformServices>();
    std::unique_ptr<PlayerPrefs>& current = CurrentSlot();
    // Without an engine the store still works, but then only an explicit Save writes it.
    if (!current) current = std::make_unique<PlayerPrefs>(DefaultPath());
    return *current;
}

PlayerPrefs* PlayerPrefs::FindCurrent() { return CurrentSlot().get(); }

void PlayerPrefs::ResetCurrent() { CurrentSlot().reset(); }

void PlayerPrefs::SetString(std::string_view key, std::string value) { Store(key, std::move(value)); }

void PlayerPrefs::SetInt(std::string_view key, int value) { Store(key, value); }

void PlayerPrefs::SetFloat(std::string_view key, float value)
{
    // The file has no form for infinity or NaN: it would be written as null and lost.
    if (!std::isfinite(value)) {
        // Returning before Store leaves both the held value and the dirty flag as they were.
        Log::Error("Preference " + std::string(key) + " cannot hold a value that is not finite; it keeps " +
                   (HasKey(key) ? "its value" : "no value"));
        return;
    }
    Store(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) const
{
    const std::string* value = Lookup<std::string>(key);
    return value ? *value : std::string(fallback);
}

int PlayerPrefs::GetInt(std::string_view key, int fallback) const
{
    const int* value = Lookup<int>(key);
    return value ? *value : fallback;
}

float PlayerPrefs::GetFloat(std::string_view key, float fallback) const
{
    const float* value = Lookup<float>(key);
    return value ? *value : fallback;
}

bool PlayerPrefs::HasKey(std::string_view key) const { return values.find(key) != values.end(); }

void PlayerPrefs::DeleteKey(std::string_view key)
{
    const auto it = values.find(key);
    if (it == values.end()) return;
    values.erase(it);
    // Reached only when an entry was removed, so deleting an absent key causes no write.
    dirty = true;
}

void PlayerPrefs::DeleteAll()
{
    if (values.empty()) return;
    values.clear();
    dirty = true;
}

bool PlayerPrefs::Save()
{
    if (!dirty) return true;
    nlohmann::json root = nlohmann::json::object();
    // The visitor writes the type that is held, which lets Read restore it: int 2 is written as 2,
    // float 2 as 2.0. A float is widened to double, so narrowing it again on reading gives back
    // the same float.
    for (const auto& [key, value] : values)
        std::visit([&root, &key](const auto& held) { root[key] = held; }, value);
    // Text set by the game may hold broken UTF-8; it is kept as replacement characters rather than lost.
    const std::string text = root.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
    // The folder comes first, since the first save may run before it exists. Either failure
    // returns with dirty still set, so the next Save tries again.
    if (!File::CreateDirectories(file.parent_path()) || !File::ReplaceAtomically(file, text)) return false;
    dirty = false;
    return true;
}

void PlayerPrefs::Read()
{
    if (!File::Exists(file)) return;
    const std::optional<std::string> text = File::ReadText(file);
    const nlohmann::json root = nlohmann::json::parse(text.value_or(""), nullptr, false);
    // With exceptions off, a failed parse yields a discarded value, which is not an object. Broken
    // text and valid JSON of another shape, such as [1], therefore both end here.
    if (!root.is_object()) {
        Log::Error("Preferences " + file.string() + " do not parse; moved aside to " + AsidePath(file).string() +
                   ", starting empty");
        (void)File::Rename(file, AsidePath(file));
        return;
    }
    for (const auto& [key, item] : root.items()) {
        // A dropped entry does not set dirty, so it stays in the file until some other change is
        // saved.
        if (std::optional<Value> value = ToValue(item))
            values.emplace(key, std::move(*value));
        else
            Log::Error("Preference " + key + " in " + file.string() +
                       " is not text, an int or a float in range; dropped");
    }
}

// T is the exact type to hold, and a key may change type: storing int 1 over float 1.0 replaces it
// and marks the store dirty, while storing int 1 over int 1 returns early.
template <class T>
void PlayerPrefs::Store(std::string_view key, T value)
{
    const auto it = values.find(key);
    if (it == values.end()) {
        values.emplace(std::string(key), std::move(value));
    } else {
        if (const T* held = std::get_if<T>(&it->second); held && *held == value) return;
        it->second = std::move(value);
    }
    dirty = true;
}

template <class T>
const T* PlayerPrefs::Lookup(std::string_view key) const
{
    // The map's std::less<> lets find take the string_view without building a string. The returned
    // pointer lasts only until the entry is changed or erased, so the getters copy from it at
    // once.
    const auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace engine
