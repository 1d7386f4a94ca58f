/*
 * Loads the static tables, prepares the state shared by menus and battles, and answers lookups by
 * id or name. Awake reads the two event tables and Start the others; a table that fails stops the
 * ones after it, and in Start also the steps that build on them. Lookups walk the rows in table
 * order and return the first match as a shared pointer. What the player owns is read from SaveData
 * on each call, so the lists of owned guns and skills are built afresh.
 */
#include "game/framework/state/MediumManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/SocialSdk.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/core/StartUpHalt.h"
#include "game/framework/data/DataManager.h"
#include "game/framework/state/GunIconLoader.h"
#include "game/framework/state/PlayerNames.h"
#include "game/framework/state/ZombieTypeList.h"
#include "game/services/AnalyticsEventManager.h"

#include <algorithm>
#include <stdexcept>

namespace game {

namespace {

// False when the table does not load: start-up is then halted with the file, line and column of the fault, and
// the step that asked for the table ends (what was read before the fault stays in the list).
template <class T>
bool LoadTable(const DataManager& data, std::vector<std::shared_ptr<T>>& list)
{
    // Rows are read as plain values and then moved into shared pointers. They are appended, so
    // loading the same table twice would double its rows.
    std::vector<T> rows;
    const std::optional<TableError> error = data.CreateData(rows);
    list.reserve(list.size() + rows.size());
    for (T& row : rows)
        list.push_back(std::make_shared<T>(std::move(row)));
    if (error) StartUpHalt::Raise("the static table " + error->Describe() + ".");
    return !error;
}

}  // namespace

MediumManager::MediumManager() : array_Name(LoadPlayerNames()) {}

void MediumManager::Awake()
{
    MonoSingleton::Awake();
    InitSDK();
    const DataManager& data = *DataManager::Instance();
    // The second table is read only after the first succeeded, so one fault raises one halt.
    if (LoadTable(data, m_eventDatas)) LoadTable(data, m_iosEventDatas);
}

void MediumManager::InitSDK()
{
    engine::SocialSdk& social = engine::PlatformServices::Get().GetSocial();
    // An SDK that is already up is activated at once; otherwise the activation waits for the
    // callback of Init. The callback captures nothing and fetches the service again, so it does
    // not depend on this object.
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    social.Init([] { engine::PlatformServices::Get().GetSocial().ActivateApp(); });
}

void MediumManager::Start()
{
    save = &SaveData::Instance();
    // Cleared before the icon routine starts, because that routine sets it at its end. When a
    // table fails, the routine is not started and the flag stays false.
    IsLoadFinished = false;
    // The date, not just the day of the year: a collection late in December must not block the next year's.
    isFirstCollectChickenEquip = save->CollectDateTime.Date() < engine::DateTime::Now().Date();

    const DataManager& data = *DataManager::Instance();
    // The && chain stops at the first table that fails, so the later ones stay empty and none of
    // the steps below run on partial data.
    const bool loaded = LoadTable(data, m_gunDatas) && LoadTable(data, m_equipDatas) && LoadTable(data, m_skillDatas) &&
                        LoadTable(data, m_weaponEquipDatas) && LoadTable(data, m_zombieDatas) &&
                        LoadTable(data, m_zombieSkillDatas) && LoadTable(data, m_singleModeDatas) &&
                        LoadTable(data, m_zombieModeDatas) && LoadTable(data, m_stageMissionModeDatas) &&
                        LoadTable(data, m_levelGiftDatas) && LoadTable(data, m_languageData) &&
                        LoadTable(data, m_matchSceneDatas);
    if (!loaded) return;

    // Derived from the zombie rows, so it has to follow their loading.
    zombieTypeList = GroupZombieNamesByLevel(m_zombieDatas);

    const std::filesystem::path& persistent = engine::DataPaths::GetPersistentDataPath();
    engine::Log::Info(persistent.string());
    StartRoutine(CreateSpriteDic(*this, persistent / "WeaponIcons"));

    AddPurchaseContent();
    FirstBalanceSaveData();

    WeaponPropRange = std::make_shared<::game::WeaponPropRange>();
    SkillPropRange = std::make_shared<::game::SkillPropRange>();
    PlayerPropRange = std::make_shared<::game::PlayerPropRange>();
    isOpenLevelRewardPanel = false;
    isOpenRewardPanel = false;
    IsAutoMatch = false;

    AnalyticsEventManager::Instance()->EventNoPram("open");
    engine::Log::Info("名称长度：" + std::to_string(array_Name.size()));
}

void MediumManager::Update()
{
    // The request lock of rewarded videos counts down in scaled time, so it stands still while a video has
    // stopped time.
    if (!CanAsk) {
        // ShowVideo sets the time left to AskTime. With the default of 1.0 and frames of 0.25 s,
        // the fourth update brings it to 0 and opens the lock.
        reduceTime -= engine::Time::DeltaTime();
        if (reduceTime <= 0.0f) CanAsk = true;
    }
}

std::shared_ptr<StageMissionData> MediumManager::GetStageMissionDataByID(int stageID) const
{
    for (const auto& row : m_stageMissionModeDatas)
        if (row->Id == stageID) return row;
    return nullptr;
}

int MediumManager::GetSceneIndex(int MatchCount) const
{
    // The scenes repeat every 11 matches: 1 to 10 keep their number, 11 gives remainder 0 and
    // becomes 11, 12 starts again at 1. A count of -1 has the remainder -1 and becomes 10.
    int id = MatchCount % 11;
    // A negative count is not expected; it is folded into the same cycle of 1 to 11.
    if (id < 0) id += 11;
    if (id == 0) id = 11;
    for (const auto& row : m_matchSceneDatas)
        if (row->Id == id) return row->SceneID;
    return -1;
}

std::shared_ptr<engine::Sprite> MediumManager::GetUISprite(SpriteAtlasEnum atlasName, std::string_view spriteName) const
{
    // The key is the text of the enum value, so an atlas is found only if AddSpriteAtlas
    // registered it under exactly that text.
    const auto atlas = m_spriteAtlasDic.find(ToString(atlasName));
    if (atlas == m_spriteAtlasDic.end() || !atlas->second) return nullptr;
    return atlas->second->GetSprite(spriteName);
}

std::shared_ptr<engine::Sprite> MediumManager::GetGunSprite(std::string_view name) const
{
    // A name present in the cache ends the search, even if the pointer stored for it is null.
    if (const auto icon = m_gunSpriteDic.find(name); icon != m_gunSpriteDic.end()) return icon->second;
    return GetUISprite(SpriteAtlasEnum::WeaponAtlas, name);
}

void MediumManager::AddSpriteAtlas(const std::string& name, std::shared_ptr<engine::SpriteAtlas> spriteAtlas)
{
    // emplace does not overwrite, so the atlas registered first stays in place when this throws.
    if (!m_spriteAtlasDic.emplace(name, std::move(spriteAtlas)).second)
        throw std::invalid_argument("An item with the same key has already been added. Key: " + name);
}

void MediumManager::AddGunSprites(const std::string& name, std::shared_ptr<engine::Sprite> sprite)
{
    m_gunSpriteDic.insert_or_assign(name, std::move(sprite));
}

std::vector<std::shared_ptr<GunData>> MediumManager::GetAlreadyHasGunList() const
{
    std::vector<std::shared_ptr<GunData>> owned;
    const SaveData& data = SaveData::Instance();
    if (!data.SaveGunDataDic) return owned;
    // The key alone counts as ownership here; the record behind it is not looked at.
    for (const auto& [id, gun] : *data.SaveGunDataDic)
        owned.push_back(FindGun(id));
    return owned;
}

std::vector<std::shared_ptr<SkillData>> MediumManager::GetAlreadyHasSkillDatas() const
{
    std::vector<std::shared_ptr<SkillData>> owned;
    const SaveData& data = SaveData::Instance();
    if (!data.SaveSkillDataDic) return owned;
    for (const auto& [id, skill] : *data.SaveSkillDataDic) {
        const auto row = std::find_if(m_skillDatas.begin(), m_skillDatas.end(),
                                      [id](const auto& skillData) { return skillData->ID == id; });
        owned.push_back(row == m_skillDatas.end() ? nullptr : *row);
    }
    return owned;
}

void MediumManager::AddGunDataInSaveGunDataDic(const GunData& gunData)
{
    SaveData& data = SaveData::Instance();
    if (!data.SaveGunDataDic) data.SaveGunDataDic.emplace();
    auto& guns = *data.SaveGunDataDic;
    // A repeated grant only adds a card and sends no power refresh, since the gun's level is
    // unchanged. A key whose record is null counts as not owned and goes on to the grant below.
    if (const auto owned = guns.find(gunData.ID); owned != guns.end() && owned->second) {
        owned->second->GunCardNum += 1;
        return;
    }
    // insert_or_assign also fills a key that exists with a null record, which emplace would leave
    // as it is.
    guns.insert_or_assign(gunData.ID, std::make_shared<SaveGunData>(0, 1));
    EventCenter::Broadcast(EventTypeEnum::FreshPlayerPower);
}

std::string MediumManager::RemoveNotNumber(std::string_view key)
{
    std::string digits;
    // Digits are joined across whatever stood between them: "a12b3" gives "123", and a key without
    // digits gives an empty text.
    for (char c : key)
        if (c >= '0' && c <= '9') digits.push_back(c);
    return digits;
}

std::shared_ptr<GunData> MediumManager::FindGun(int gunID) const
{
    for (const auto& row : m_gunDatas)
        if (row->ID == gunID) return row;
    return nullptr;
}

std::shared_ptr<SaveGunData> MediumManager::FindSaveGun(int gunID) const
{
    const SaveData& data = SaveData::Instance();
    if (!data.SaveGunDataDic) return nullptr;
    // The record is shared with the save, so a change made through the result changes the save
    // itself. Callers must check for null, which covers a missing map, a missing key and an empty
    // record.
    const auto gun = data.SaveGunDataDic->find(gunID);
    return gun == data.SaveGunDataDic->end() ? nullptr : gun->second;
}

}  // namespace game
