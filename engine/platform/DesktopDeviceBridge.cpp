/*
 * Answers the phone's calls on a desktop machine in two ways. Vibrate, GetDeviceUniqueIdentifier
 * and OpenUrl act at once, while advertising id requests and deep link targets are only queued and
 * are answered by Pump. Pump moves the vibration on first, then answers the ids, then sends the
 * links, so it has to run every frame with the real time passed. Both identifiers come from the
 * same read-or-make step on files in the data folder. The messenger, link opener and rumble are
 * passed in as functions, and the bridge works with any of them left empty.
 */
#include "engine/platform/DesktopDeviceBridge.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/File.h"
#include "engine/platform/SdlHaptics.h"

#include <SDL.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <utility>

namespace engine {
namespace {
// Kept in lower case because HasScheme lowers only the address, not the scheme.
constexpr std::array<std::string_view, 3> OpenableSchemes{"http://", "https://", "market://"};

bool HasScheme(std::string_view url, std::string_view scheme)
{
    return url.size() >= scheme.size() && std::equal(scheme.begin(), scheme.end(), url.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

// Gives two digits for each byte, so 16 bytes make 32 characters. The text is empty when the
// random source fails, and callers have to check for that.
std::string RandomHex(std::size_t bytes)
{
    std::vector<unsigned char> random(bytes);
    if (RAND_bytes(random.data(), int(random.size())) != 1) return {};
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    for (const unsigned char byte : random) {
        // High half first: the byte 0xA7 becomes "a7".
        text.push_back(Digits[byte >> 4]);
        text.push_back(Digits[byte & 15]);
    }
    return text;
}

// 8-4-4-4-12, version 4, as advertising ids look.
std::string RandomUuid()
{
    std::string hex = RandomHex(16);
    // The fixed positions written below need all 32 digits.
    if (hex.size() != 32) return {};
    hex[12] = '4';
    // The low two bits of the random digit pick the variant digit: 'e' is 14, 14 & 3 is 2, which
    // gives 'a'.
    hex[16] = "89ab"[std::stoi(hex.substr(16, 1), nullptr, 16) & 3];
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
           hex.substr(20);
}

// Accepts 32 hex digits, or 36 characters of digits and hyphens for the uuid form. Where the
// hyphens stand is not checked.
bool IsIdentifier(const std::string& text, bool uuidForm)
{
    if (text.size() != (uuidForm ? 36u : 32u)) return false;
    return std::all_of(text.begin(), text.end(), [uuidForm](char c) {
        return std::isxdigit(static_cast<unsigned char>(c)) || (uuidForm && c == '-');
    });
}
}  // namespace

DesktopDeviceBridge::DesktopDeviceBridge(DesktopDeviceConfig config, Messenger messenger)
    : DesktopDeviceBridge(std::move(config), std::move(messenger), SystemUrlOpener(), SdlRumble())
{}

DesktopDeviceBridge::DesktopDeviceBridge(DesktopDeviceConfig config, Messenger messenger, UrlOpener opener,
                                         Rumble rumble)
    : config(std::move(config)), messenger(std::move(messenger)), opener(std::move(opener)), rumble(std::move(rumble))
{}

DesktopDeviceBridge::Messenger DesktopDeviceBridge::SceneMessenger()
{
    return [](std::string_view objectName, std::string_view method, const std::string& argument) {
        // A link can be handed over while no engine runs; that counts as having no receiver.
        if (!Engine::TryCurrent()) return false;
        SceneObject* target = SceneObject::Find(objectName);
        if (!target) return false;
        target->SendMessage(method, MessageArg(argument));
        return true;
    };
}

DesktopDeviceBridge::UrlOpener DesktopDeviceBridge::SystemUrlOpener()
{
    return [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
}

DesktopDeviceBridge::Rumble DesktopDeviceBridge::SdlRumble()
{
    // std::function needs a copyable callable, so the device is shared: copies of the returned
    // function drive the same SdlHaptics.
    auto haptics = std::make_shared<SdlHaptics>();
    return [haptics](int milliseconds) { haptics->Rumble(milliseconds); };
}

void DesktopDeviceBridge::Vibrate(std::span<const long> newPattern)
{
    // The whole pattern is checked before anything changes, so a refused one leaves the current
    // vibration playing.
    if (std::any_of(newPattern.begin(), newPattern.end(), [](long step) { return step < 0; })) {
        Log::Error("A vibration pattern holds a negative duration; ignored");
        return;
    }
    pattern.assign(newPattern.begin(), newPattern.end());
    patternIndex = 0;
    segmentLeft = pattern.empty() ? 0.0f : float(pattern[0]) / 1000.0f;
    AdvancePattern(0.0f);  // a pattern without a first wait starts now
}

std::string DesktopDeviceBridge::GetDeviceUniqueIdentifier()
{
    // Held in memory after the first call, so the id stays the same for the run even when its file
    // could not be written.
    if (!deviceId) deviceId = ReadOrMakeIdentifier("DeviceId", false);
    return *deviceId;
}

void DesktopDeviceBridge::RequestAdvertisingIdentifier(AdvertisingIdCallback callback)
{
    if (callback) advertisingRequests.push_back(std::move(callback));
}

void DesktopDeviceBridge::StartDeepLink(std::string_view objectName) { deepLinkTargets.emplace_back(objectName); }

bool DesktopDeviceBridge::OpenUrl(std::string_view url)
{
    if (url.empty()) {
        Log::Info("No address to open");
        return false;
    }
    const bool allowed = std::any_of(OpenableSchemes.begin(), OpenableSchemes.end(),
                                     [url](std::string_view scheme) { return HasScheme(url, scheme); });
    if (!allowed) {
        Log::Error("Refused to open a link that is not http, https or market");
        return false;
    }
    // The opener takes a std::string because SDL needs a terminated text, which a string_view does
    // not promise.
    if (!opener || !opener(std::string(url))) {
        Log::Error("The system could not open the link");
        return false;
    }
    return true;
}

void DesktopDeviceBridge::Pump(float realSeconds)
{
    // A negative time would lengthen the running segment.
    AdvancePattern(std::max(0.0f, realSeconds));

    // The list is taken out before the loop, so a request made inside a callback waits for the
    // next pump instead of changing the list being walked.
    for (const AdvertisingIdCallback& callback : std::exchange(advertisingRequests, {})) {
        if (config.trackingAllowed)
            callback(ReadOrMakeIdentifier("AdvertisingId", true), true, "");
        else
            callback("", false, "ad tracking is not allowed on this device");
    }

    for (const std::string& target : std::exchange(deepLinkTargets, {})) {
        // Without a launch link the target is simply forgotten; starting one is not an error.
        if (config.launchUri.empty()) continue;
        if (!messenger || !messenger(target, DeepLinkMethod, config.launchUri))
            Log::Error("Deep link: no scene object named '" + target + "' to receive the link; it is dropped");
    }
}

void DesktopDeviceBridge::AdvancePattern(float seconds)
{
    while (patternIndex < pattern.size()) {
        // Strictly greater, so a segment of length zero ends even when no time has passed.
        if (segmentLeft > seconds) {
            segmentLeft -= seconds;
            return;
        }
        seconds -= segmentLeft;
        if (++patternIndex >= pattern.size()) break;
        segmentLeft = float(pattern[patternIndex]) / 1000.0f;
        // Even entries are waits and odd ones vibrate.
        const bool on = patternIndex % 2 == 1;
        if (on && pattern[patternIndex] > 0 && rumble) rumble(int(pattern[patternIndex]));
    }
    // Leaves the index equal to the size, which is how IsVibrating tells that nothing plays.
    pattern.clear();
    patternIndex = 0;
}

// A well-formed stored id wins; a missing or malformed one is replaced and the new one written
// back. The log lines name the file but never the id, which is personal data.
std::string DesktopDeviceBridge::ReadOrMakeIdentifier(const std::string& fileName, bool uuidForm)
{
    const std::filesystem::path path = config.dataFolder / fileName;
    if (File::Exists(path)) {
        const std::string stored = File::ReadText(path).value_or("");
        if (IsIdentifier(stored, uuidForm)) return stored;
        Log::Error("The stored " + fileName + " is malformed; a new one is made");
    }
    const std::string made = uuidForm ? RandomUuid() : RandomHex(16);
    if (!File::CreateDirectories(config.dataFolder) || !File::ReplaceAtomically(path, made))
        Log::Error("Cannot keep the " + fileName + "; it lasts for this run only");
    return made;
}

}  // namespace engine
