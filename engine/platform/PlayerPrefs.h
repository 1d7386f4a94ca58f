#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// The preference store: text, int and float values by key, kept in one JSON file of the data folder. Changes live
/// in memory until Save, which replaces the file atomically; the platform layer saves on pause and on quit.
/// A key holds one type: reading it as another gives the fallback, as the original store does.
class PlayerPrefs
{
public:
    /// Reads `file` when it exists. A file that does not parse is moved aside (never deleted) and the store
    /// starts empty.
    explicit PlayerPrefs(std::filesystem::path file);

    static std::filesystem::path DefaultPath();
    /// The process's store at DefaultPath(), made on first use; saved by the current engine on pause and at
    /// shutdown.
    static PlayerPrefs& Current();
    /// The process's store when something has used it, else nullptr (nothing to save).
    static PlayerPrefs* FindCurrent();
    /// Drops the process's store unsaved, so the next Current() reads the file again (tests, a new data folder).
    static void ResetCurrent();

    void SetString(std::string_view key, std::string value);
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes the file when something changed since the last save; false (with an error line) when it failed,
    /// in which case the changes stay pending.
    bool Save();
    bool HasUnsavedChanges() const { return dirty; }
    const std::filesystem::path& GetPath() const { return file; }

private:
    using Value = std::variant<std::string, int, float>;

    void Read();
    template <class T>
    void Store(std::string_view key, T value);
    template <class T>
    const T* Lookup(std::string_view key) const;

    std::filesystem::path file;
    std::map<std::string, Value, std::less<>> values;
    bool dirty = false;
};

}  // namespace engine
