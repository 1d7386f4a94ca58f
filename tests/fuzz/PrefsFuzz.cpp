// The preference file. Whatever it holds, every value the store keeps is written and read back unchanged, and
// nothing is written as null.
#include "engine/platform/File.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/fuzz/FuzzEnvironment.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <string>
#include <vector>

namespace {

using fuzz::FuzzEnvironment;

// One key read through all three getters, whatever type the file gave it. Comparing two of these
// shows whether a save changed what any getter returns.
struct Held
{
    std::string text;
    int whole = 0;
    float number = 0.0f;

    static Held Of(const engine::PlayerPrefs& prefs, const std::string& key)
    {
        return {prefs.GetString(key, "\x01"), prefs.GetInt(key, -7), prefs.GetFloat(key, -7.5f)};
    }
    bool operator==(const Held& other) const
    {
        // The float is compared by its bits: a NaN then equals itself, and 0.0 differs from -0.0,
        // which == would get wrong both ways.
        return text == other.text && whole == other.whole && std::memcmp(&number, &other.number, sizeof number) == 0;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzEnvironment::Init();
    const std::string_view text = FuzzEnvironment::Text(data, size);
    const auto file = FuzzEnvironment::FreshFolder("Prefs") / "PlayerPrefs.json";
    if (!engine::File::WriteText(file, text)) FuzzEnvironment::Fail("the scratch folder is not writable");

    std::vector<std::string> keys;
    // With exceptions off, malformed text gives a discarded value that is no object, so the key
    // list stays empty and the store is still exercised.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_object())
        for (const auto& [key, value] : root.items())
            keys.push_back(key);

    engine::PlayerPrefs prefs(file);
    std::vector<Held> before;
    for (const std::string& key : keys)
        before.push_back(Held::Of(prefs, key));
    prefs.SetString("fuzz.written", "yes");
    if (!prefs.Save()) FuzzEnvironment::Fail("the preferences could not be saved");
    const nlohmann::json written = nlohmann::json::parse(engine::File::ReadText(file).value_or(""), nullptr, false);
    if (!written.is_object()) FuzzEnvironment::Fail("the saved preferences do not parse");
    // Stricter than the message says: a boolean, array or object fails here as well as a null.
    for (const auto& [key, value] : written.items())
        if (!value.is_string() && !value.is_number()) FuzzEnvironment::Fail("a preference was written as null");

    // A second store built from the file, so the values come from disk and not from the memory of
    // the first one.
    const engine::PlayerPrefs reread(file);
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (!(Held::Of(reread, keys[i]) == before[i])) FuzzEnvironment::Fail("a preference changed on its way back");
    return 0;
}
