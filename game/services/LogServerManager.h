#pragma once
#include "engine/core/Routine.h"
#include "game/framework/core/MonoSingleton.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class DateTime;
}

namespace game {

// The client of the event server and the receiver of the link that opened the app. Lives on an object of the
// first scene. Only the deep-link form reaches the server in the game's flows; the event and level records, the
// country lookup and the ad-watch counter are there for whoever wires them. Addresses come from the settings
// "EventServerUrl" and "DeepLinkServerUrl"; with none set nothing is sent.
class LogServerManager : public MonoSingleton<LogServerManager>
{
public:
    using Text = std::optional<std::string>;  // none is written as null

    // The event record, serialised by field name in this order.
    struct NeedSend
    {
        Text name, uid, uid_field, app_name, phone_platform;
        std::int32_t value = 0;
        std::int32_t income = 0;
        Text version;
        std::int64_t created = 0;
        Text adid, idfa, imei, ad_platform, android_id, type;
    };

    // The level record.
    struct Stage
    {
        Text sid, uid, app_name, uid_field;
        std::int64_t created = 0;
        Text phone_platform, stage_version;
        std::int32_t time = 0;
        std::int32_t result = 0;
    };

    struct IpAndCountry
    {
        std::string ip;
        std::string country;
    };

    static constexpr std::string_view EventPath = "/event/";
    static constexpr std::string_view CountryPath = "/event/country/";
    static constexpr std::string_view DeepLinkPath = "/event/adtracker/facebook/deeplink/";
    static constexpr float CountryRetrySeconds = 10.0f;

    std::string url;  // the event endpoint; empty when no event server is set
    std::map<std::string, NeedSend> ma;
    std::map<std::string, Stage> StageDic;
    Text EventName;
    int EventValue = 0;
    int EventIncome = 0;
    std::string PhoneUid = "null";
    std::string PhoneUid_Field = "adid";
    std::string App_name = "ashgrove ranger drill";
    std::string Phone_Platform = "android";
    Text Version;
    Text StageLevel;
    int levelTime = 0;
    Text adid;
    Text idfa;
    std::vector<int> ShowTimes{20, 50, 100};
    bool isRequest = false;

    void ReceiveURI(const std::string& uri);
    void SendDeepLink(const std::string& link);
    void SendUrlMessage();
    void SendUrlLevelMessage();
    void GetAdID();
    void Init();
    void synchronousIp();
    void loge(std::string_view msg);

    // Event methods: each sets the next record's fields and, except the first two, posts it.
    void LogEnterFirst();
    void LogReviveEvent();
    void LogMissionPassEvent(const std::string& stage, int value);
    void LogLockGun(const std::string& name);
    void LogHelpSkill();
    void LogReviveVideo();
    void LogRewardVideo();
    void LogEnterLevel();
    void LogChioceSkill(const std::string& skill);
    void LogMissionEvent(const std::string& stage);
    void AB(const std::string& AdName);
    void LogStringEvent(const std::string& name);
    void LogEnterFirstLevel();

    // The record Post would send now, and its JSON body ({"event": {...}}).
    NeedSend MakeEventRecord() const;
    static std::string EventBody(const NeedSend& record);
    static std::string LevelBody(const Stage& record);
    // "normal", "video" for an ad event, "screen" for an interstitial (the last test wins).
    static std::string EventType(const Text& eventName);
    // Whole seconds since 1970-01-01 00:00:00 UTC, the fraction dropped.
    static std::int64_t UnixSeconds(const engine::DateTime& utc);
    static std::optional<IpAndCountry> ParseCountry(std::string_view body);

    // The deep-link endpoint, or empty when no deep-link server is set.
    std::string DeepLinkUrl() const;
    std::string CountryUrl() const;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine Post(std::string target);
    engine::Routine PostLevel(std::string target);
    engine::Routine PostDeepLink(std::string link);
    engine::Routine synchronousIpTor();
    void StartPost();
    void StartPostLevel();

    std::string deepLinkServer;
};

}  // namespace game
