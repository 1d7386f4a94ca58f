/*
 * Builds event and level records from the manager's own fields and posts them as JSON, sends the
 * link that opened the app as a form, and looks up the player's country. Awake turns the settings
 * into addresses, and Start then collects the device ids and starts the deep link. The event
 * methods only fill shared fields and start a routine, which copies those fields into a record and
 * resets the counters before its first wait. An empty address ends a routine before any request,
 * though the event and level records are still built and stored.
 */
#include "game/services/LogServerManager.h"

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/platform/DeviceBridge.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/Settings.h"
#include "engine/platform/WaitForRequest.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/services/AnalyticsEventManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace game {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view AppVersionText = "1.0";

Json TextValue(const LogServerManager::Text& text) { return text ? Json(*text) : Json(nullptr); }

// "host:port" or a full address, without a trailing slash; plain HTTP when no scheme is given.
std::string BaseAddress(std::string address, bool defaultHttp)
{
    // Strips every trailing slash, so "host//" becomes "host" and a path that begins with "/"
    // joins with exactly one.
    while (!address.empty() && address.back() == '/')
        address.pop_back();
    if (defaultHttp && !address.empty() && address.find("://") == std::string::npos) address = "http://" + address;
    return address;
}

// Length of the UTF-8 sequence that starts with `lead`; stray bytes count as one.
std::size_t SequenceLength(unsigned char lead)
{
    // The tests run from the highest lead down: 0xE5 fails the first and gives 3. Continuation
    // bytes (0x80 to 0xBF) fall through to 1, so a walk over damaged text still moves forward.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Byte offset after the first `count` characters of `text`, or npos when it has no more than `count`.
std::size_t OffsetAfterCharacters(std::string_view text, std::size_t count)
{
    // For a one-byte letter followed by a two-byte letter (3 bytes), a count of 1 gives offset 1,
    // and a count of 2 reaches offset 3, the end, and gives npos.
    std::size_t offset = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (offset >= text.size()) return std::string_view::npos;
        offset += SequenceLength(static_cast<unsigned char>(text[offset]));
    }
    // A sequence cut short at the end can carry the offset past the size. That also counts as the
    // end, so a returned offset lies inside the text and leaves a non-empty rest.
    return offset >= text.size() ? std::string_view::npos : std::min(offset, text.size());
}

}  // namespace

void LogServerManager::Awake()
{
    MonoSingleton::Awake();
    const auto& settings = engine::Settings::Current();
    // The event address is used with whatever scheme the setting gives; only the deep-link address
    // gets a default one.
    const std::string eventServer = BaseAddress(settings.GetString("EventServerUrl"), false);
    // The path is added only to a real address. A bare path would pass the emptiness tests in
    // Post, PostLevel and CountryUrl.
    url = eventServer.empty() ? std::string() : eventServer + std::string(EventPath);
    deepLinkServer = BaseAddress(settings.GetString("DeepLinkServerUrl"), true);
    if (url.empty()) engine::Log::Info("LogServerManager: no event server is set; events are not sent");
    if (deepLinkServer.empty()) engine::Log::Info("LogServerManager: no deep-link server is set; links are not sent");
    RegisterMessage("ReceiveURI", [this](const engine::MessageArg& arg) {
        if (const auto* text = std::get_if<std::string>(&arg)) ReceiveURI(*text);
    });
}

void LogServerManager::Start()
{
    // PhoneUid is filled before the deep link starts, since PostDeepLink copies it into the form.
    // The advertising id arrives by callback, so a record built before the answer has none.
    auto& device = engine::PlatformServices::Get().GetDevice();
    PhoneUid = device.GetDeviceUniqueIdentifier();
    GetAdID();
    Version = std::string(AppVersionText);
    device.StartDeepLink(GetSceneObject()->GetName());
}

void LogServerManager::GetAdID()
{
    // The answer may come after this object is gone; the reference then tests false and the
    // callback leaves without touching any field.
    engine::Ref<LogServerManager> self(this);
    engine::PlatformServices::Get().GetDevice().RequestAdvertisingIdentifier(
        [self](const std::string& id, bool trackingEnabled, const std::string& error) {
            if (!self) return;
            // The id itself is personal data and stays out of the log.
            engine::Log::Info(std::string("advertisingId ") + (id.empty() ? "(none)" : "(hidden)") + " " +
                              (trackingEnabled ? "True" : "False") + " " + error);
            // An empty id is stored too, and MakeEventRecord filters it out.
            self->adid = id;
            AnalyticsEventManager::Instance()->SendEvent("set_player_id", {{"player_id", id}});
        });
}

void LogServerManager::Init()
{
    // Clears only the numbers; the event name, the stage and the ids stay for the next record.
    EventIncome = 0;
    EventValue = 0;
}

void LogServerManager::ReceiveURI(const std::string& uri)
{
    // An empty link leaves the flag unset, so a real link that comes later can still be reported.
    auto& save = SaveData::Instance();
    if (uri.empty() || save.HaveSendDeep) return;
    // Set before the post completes: a failed report is never sent again on this install.
    save.HaveSendDeep = true;
    SendDeepLink(uri);
}

void LogServerManager::SendDeepLink(const std::string& link) { StartRoutine(PostDeepLink(link)); }

void LogServerManager::SendUrlMessage() { StartPost(); }

void LogServerManager::SendUrlLevelMessage() { StartPostLevel(); }

std::string LogServerManager::DeepLinkUrl() const
{
    return deepLinkServer.empty() ? std::string() : deepLinkServer + std::string(DeepLinkPath);
}

std::string LogServerManager::CountryUrl() const
{
    if (url.empty()) return {};
    return url.substr(0, url.size() - EventPath.size()) + std::string(CountryPath);
}

// Takes the link by value, because the routine outlives the call that started it and a reference
// could dangle after the wait.
engine::Routine LogServerManager::PostDeepLink(std::string link)
{
    const std::vector<engine::FormField> form{{"app_name", App_name},
                                              {"uid", PhoneUid},
                                              {"uid_field", PhoneUid_Field},
                                              {"phone_platform", Phone_Platform},
                                              {"ad", link}};
    const std::string target = DeepLinkUrl();
    // Stands before the address test, so the analytics event goes out even when no deep-link
    // server is set.
    AnalyticsEventManager::Instance()->SendEvent("deeplink", {{"link", link}});
    if (target.empty()) co_return;
    const engine::HttpRequestHandle request = engine::PlatformServices::Get().GetHttp().PostForm(target, form);
    co_await engine::WaitForRequest(request);
    if (request->IsNetworkError() || request->IsHttpError())
        engine::Log::Error(request->GetError().empty() ? "HTTP " + std::to_string(request->GetResponseCode())
                                                       : request->GetError());
    else
        engine::Log::Info("Form upload complete!");
}

std::string LogServerManager::EventType(const Text& eventName)
{
    // No name is treated as an empty one and gives "normal". "广告_视频双倍" holds the first marker and
    // gives "video"; a name with both markers gives "screen".
    const std::string_view name = eventName ? std::string_view(*eventName) : std::string_view();
    std::string type = "normal";
    if (name.find("广告") != std::string_view::npos) type = "video";
    if (name.find("插屏") != std::string_view::npos) type = "screen";
    return type;
}

std::int64_t LogServerManager::UnixSeconds(const engine::DateTime& utc)
{
    // Both tick counts share one origin, so the difference is the time since the epoch. Integer
    // division cuts toward zero: 1.9 seconds after the epoch gives 1.
    return (utc.Ticks() - engine::DateTime::UnixEpochTicks) / engine::TimeSpan::TicksPerSecond;
}

LogServerManager::NeedSend LogServerManager::MakeEventRecord() const
{
    NeedSend record;
    record.name = EventName;
    record.uid = PhoneUid;
    record.uid_field = PhoneUid_Field;
    record.app_name = App_name;
    record.phone_platform = Phone_Platform;
    record.value = EventValue;
    record.income = EventIncome;
    record.version = Version;
    record.created = UnixSeconds(engine::DateTime::UtcNow());
    // An empty id is left out, so the server gets null rather than "". Fields not set in this
    // method stay none and are written as null as well.
    if (adid && !adid->empty()) record.adid = adid;
    record.type = EventType(EventName);
    return record;
}

std::string LogServerManager::EventBody(const NeedSend& record)
{
    // The ordered JSON type keeps keys in the order they are assigned, so moving a line here
    // changes the order in the body.
    Json event;
    event["name"] = TextValue(record.name);
    event["uid"] = TextValue(record.uid);
    event["uid_field"] = TextValue(record.uid_field);
    event["app_name"] = TextValue(record.app_name);
    event["phone_platform"] = TextValue(record.phone_platform);
    event["value"] = record.value;
    event["income"] = record.income;
    event["version"] = TextValue(record.version);
    event["created"] = record.created;
    event["adid"] = TextValue(record.adid);
    event["idfa"] = TextValue(record.idfa);
    event["imei"] = TextValue(record.imei);
    event["ad_platform"] = TextValue(record.ad_platform);
    event["android_id"] = TextValue(record.android_id);
    event["type"] = TextValue(record.type);
    Json body;
    body["event"] = std::move(event);
    // The texts must be valid UTF-8: dump throws on any other bytes by default.
    return body.dump();
}

std::string LogServerManager::LevelBody(const Stage& record)
{
    Json stage;
    stage["sid"] = TextValue(record.sid);
    stage["uid"] = TextValue(record.uid);
    stage["app_name"] = TextValue(record.app_name);
    stage["uid_field"] = TextValue(record.uid_field);
    stage["created"] = record.created;
    stage["phone_platform"] = TextValue(record.phone_platform);
    stage["stage_version"] = TextValue(record.stage_version);
    stage["time"] = record.time;
    stage["result"] = record.result;
    // Written as an empty object, not null, so the key has the same type in every level record.
    stage["custom"] = Json::object();
    Json body;
    body["stage"] = std::move(stage);
    return body.dump();
}

void LogServerManager::StartPost() { StartRoutine(Post(url)); }

void LogServerManager::StartPostLevel() { StartRoutine(PostLevel(url)); }

engine::Routine LogServerManager::Post(std::string target)
{
    // The fields are read when the post starts, so an event method's values travel with it.
    const NeedSend record = MakeEventRecord();
    // Reset after the record is taken and before the first wait. Done later, it would wipe the
    // values of an event raised while this request is still running.
    EventValue = 0;
    EventIncome = 0;
    // Overwrites the entry under the same key, so the map holds just the latest record, even when
    // no server is set.
    ma["event"] = record;
    if (target.empty()) co_return;
    const engine::HttpRequestHandle request = engine::PlatformServices::Get().GetHttp().Post(
        target, EventBody(record), {{"Content-Type", "application/json"}});
    co_await engine::WaitForRequest(request);
    // A failed post is logged by its status code and not repeated.
    engine::Log::Info("Status Code: " + std::to_string(request->GetResponseCode()));
}

engine::Routine LogServerManager::PostLevel(std::string target)
{
    // The level's length runs from LastEnterTime to this moment, cut to whole seconds: 95.8
    // becomes 95. The levelTime field carries it only until the record has it.
    const engine::TimeSpan played = engine::DateTime::Now() - MediumManager::Instance()->LastEnterTime;
    levelTime = static_cast<int>(played.TotalSeconds());
    Stage record;
    record.sid = StageLevel;
    record.uid = PhoneUid;
    record.app_name = App_name;
    record.uid_field = PhoneUid_Field;
    record.created = UnixSeconds(engine::DateTime::UtcNow());
    record.phone_platform = Phone_Platform;
    record.stage_version = Version;
    record.time = levelTime;
    // The result is the value that LogMissionPassEvent stored just before starting this routine,
    // so it must be read before the reset below.
    record.result = EventValue;
    EventIncome = 0;
    EventValue = 0;
    levelTime = 0;
    StageDic["stage"] = record;
    if (target.empty()) co_return;
    const engine::HttpRequestHandle request = engine::PlatformServices::Get().GetHttp().Post(
        target, LevelBody(record), {{"Content-Type", "application/json"}});
    co_await engine::WaitForRequest(request);
}

std::optional<LogServerManager::IpAndCountry> LogServerManager::ParseCountry(std::string_view body)
{
    // With exceptions turned off, a malformed body gives a discarded value, which is no object and
    // so ends in none.
    const Json reply = Json::parse(body, nullptr, false);
    if (!reply.is_object()) return std::nullopt;
    IpAndCountry result;
    // The ip is optional and stays empty when it is missing or not a string. The country is
    // required: a reply without it gives none, and the caller tries again.
    if (const auto ip = reply.find("ip"); ip != reply.end() && ip->is_string()) result.ip = ip->get<std::string>();
    const auto country = reply.find("country");
    if (country == reply.end() || !country->is_string()) return std::nullopt;
    result.country = country->get<std::string>();
    return result;
}

engine::Routine LogServerManager::synchronousIpTor()
{
    const std::string target = CountryUrl();
    if (target.empty()) co_return;
    // Stays true through the requests and the waits between them, so that synchronousIp cannot
    // start a second loop. Only a usable reply clears it and ends the loop.
    isRequest = true;
    for (;;) {
        const engine::HttpRequestHandle request = engine::PlatformServices::Get().GetHttp().Get(target);
        co_await engine::WaitForRequest(request);
        // A garbled reply counts as a failed lookup, so the retry covers it too.
        const auto reply = request->GetResponseCode() == 200 ? ParseCountry(request->GetBody()) : std::nullopt;
        if (reply) {
            isRequest = false;
            SaveData::Instance().nowCountry = reply->country;
            engine::Log::Info("当前国家：" + reply->country);
            co_return;
        }
        // Every kind of failure comes here, whether the status is not 200 or the body is unusable,
        // and the number of attempts has no limit.
        co_await engine::WaitForSeconds(CountryRetrySeconds);
    }
}

void LogServerManager::synchronousIp()
{
    auto& save = SaveData::Instance();
    save.ShowAdTimes += 1;
    engine::Log::Error(std::to_string(save.ShowAdTimes) + "   观看广告次数");
    // The lookup starts only while no country is saved and none is under way. Its answer comes
    // later, so the log line below may still show an empty country.
    if (save.nowCountry.empty() && !isRequest) StartRoutine(synchronousIpTor());
    engine::Log::Info("当前国家：" + save.nowCountry);
    // Ad-watch milestones (ShowTimes) are not reported to the social network as purchases: none happened.
}

void LogServerManager::loge(std::string_view msg)
{
    if (msg.empty()) return;
    bool chunked = false;
    // Cuts after whole characters, never inside one: 2500 characters give two pieces of 1000 and a
    // tail of 500. Exactly 1000 are not cut, so the tail is never empty.
    for (std::size_t cut = OffsetAfterCharacters(msg, 1000); cut != std::string_view::npos;
         cut = OffsetAfterCharacters(msg, 1000)) {
        engine::Log::Error(msg.substr(0, cut));
        msg.remove_prefix(cut);
        chunked = true;
    }
    // The prefix marks the tail of a cut message; a message that fitted in one piece is logged as
    // it is.
    engine::Log::Error(chunked ? "[Validator]  jsonString ++   :" + std::string(msg) : std::string(msg));
}

// Only names the next record. The name goes out with the next SendUrlMessage, unless another event
// replaces it first.
void LogServerManager::LogEnterFirst() { EventName = "启动"; }

void LogServerManager::LogReviveEvent() { EventName = "金条复活"; }

void LogServerManager::LogMissionPassEvent(const std::string& stage, int value)
{
    // Both fields must be set before the post starts, because the level record is filled from
    // them.
    EventValue = value;
    StageLevel = stage;
    StartPostLevel();
}

void LogServerManager::LogLockGun(const std::string& name) { LogStringEvent("解锁枪" + name); }

void LogServerManager::LogHelpSkill() { LogStringEvent("帮助技能"); }

// The "广告" in this name and the next is what makes EventType return "video"; rewording them would
// change the record's type.
void LogServerManager::LogReviveVideo() { LogStringEvent("广告_视频复活"); }

void LogServerManager::LogRewardVideo() { LogStringEvent("广告_视频双倍"); }

void LogServerManager::LogEnterLevel() { LogStringEvent("进入关卡"); }

void LogServerManager::LogChioceSkill(const std::string& skill) { LogStringEvent("技能名:" + skill); }

// The given text is the whole event name, so it also decides the type. The same holds for AB.
void LogServerManager::LogMissionEvent(const std::string& stage) { LogStringEvent(stage); }

void LogServerManager::AB(const std::string& AdName) { LogStringEvent(AdName); }

void LogServerManager::LogStringEvent(const std::string& name)
{
    // The value and income go along as they stand, so a caller that wants them in the record sets
    // them before this call.
    EventName = name;
    StartPost();
}

void LogServerManager::LogEnterFirstLevel() { LogStringEvent("进入第一关"); }

}  // namespace game
