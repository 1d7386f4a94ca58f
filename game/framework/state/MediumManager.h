#pragma once
#include "engine/core/Color.h"
#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAtlas.h"
#include "game/framework/core/MonoSingleton.h"
#include "game/framework/data/EquipData.h"
#include "game/framework/data/EventData.h"
#include "game/framework/data/GunData.h"
#include "game/framework/data/GunPropValue.h"
#include "game/framework/data/IOSEventData.h"
#include "game/framework/data/LanguageData.h"
#include "game/framework/data/LevelGiftData.h"
#include "game/framework/data/MatchSceneData.h"
#include "game/framework/data/PlayerPropRange.h"
#include "game/framework/data/PlayerPropValue.h"
#include "game/framework/data/SingleModeData.h"
#include "game/framework/data/SkillData.h"
#include "game/framework/data/SkillPropRange.h"
#include "game/framework/data/SkillPropValue.h"
#include "game/framework/data/StageMissionData.h"
#include "game/framework/data/WeaponEquipData.h"
#include "game/framework/data/WeaponPropRange.h"
#include "game/framework/data/ZombieData.h"
#include "game/framework/data/ZombieModeData.h"
#include "game/framework/data/ZombieSkillData.h"
#include "game/framework/save/CardEnum.h"
#include "game/framework/save/RewardCardItem.h"
#include "game/framework/save/SaveData.h"

#include <optional>
#include <utility>
#include "game/framework/state/PurchaseData.h"
#include "game/framework/ui/SpriteAtlasEnum.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The stat-bar fills of the arsenal.
struct ColorInfo
{
    engine::Color DamagePropColor{0.93f, 0.33f, 0.24f, 1.0f};    // firepower; player defence
    engine::Color BulletPropColor{0.98f, 0.75f, 0.18f, 1.0f};    // ammunition; player health
    engine::Color AccuracyPropColor{0.30f, 0.78f, 0.36f, 1.0f};  // accuracy; player damage
    engine::Color CriticPropColor{0.25f, 0.60f, 0.95f, 1.0f};    // critical strike; player move speed
};

// The colour of a star level 1 to 5 of equipment and attachments.
struct LevelColorInfo
{
    engine::Color LevelOne{0.80f, 0.80f, 0.80f, 1.0f};
    engine::Color LevelTwo{0.36f, 0.80f, 0.36f, 1.0f};
    engine::Color LevelThree{0.26f, 0.58f, 0.96f, 1.0f};
    engine::Color LevelFour{0.70f, 0.36f, 0.92f, 1.0f};
    engine::Color LevelFive{0.98f, 0.64f, 0.14f, 1.0f};
};

// The run-long game state: the static tables, the sprite atlases and gun icons, the generated-player names, the
// shop catalogue, what one panel leaves for another, the reward-card queue and the rules that menus and battles
// share. Placed in the first scene and kept for the whole run.
class MediumManager : public MonoSingleton<MediumManager>
{
public:
    using SceneObjectRef = engine::Ref<engine::SceneObject>;

    MediumManager();

    // The run's save, taken before the first frame; the same object as SaveData::Instance().
    SaveData* save = nullptr;

    // The static tables, filled once at start and read-only afterwards. Rows are shared with their readers.
    std::vector<std::shared_ptr<GunData>> m_gunDatas;
    std::vector<std::shared_ptr<EquipData>> m_equipDatas;
    std::vector<std::shared_ptr<SkillData>> m_skillDatas;
    std::vector<std::shared_ptr<WeaponEquipData>> m_weaponEquipDatas;
    std::vector<std::shared_ptr<ZombieData>> m_zombieDatas;
    std::vector<std::shared_ptr<ZombieSkillData>> m_zombieSkillDatas;
    std::vector<std::shared_ptr<SingleModeData>> m_singleModeDatas;
    std::vector<std::shared_ptr<ZombieModeData>> m_zombieModeDatas;
    std::vector<std::shared_ptr<StageMissionData>> m_stageMissionModeDatas;
    std::vector<std::shared_ptr<LevelGiftData>> m_levelGiftDatas;
    std::vector<std::shared_ptr<LanguageData>> m_languageData;
    std::vector<std::shared_ptr<MatchSceneData>> m_matchSceneDatas;
    std::vector<std::shared_ptr<EventData>> m_eventDatas;
    std::vector<std::shared_ptr<IOSEventData>> m_iosEventDatas;

    // Entry L-1: the names of the zombies of level L, in table order.
    std::vector<std::vector<std::string>> zombieTypeList;

    std::map<std::string, std::shared_ptr<engine::SpriteAtlas>, std::less<>> m_spriteAtlasDic;
    std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> m_gunSpriteDic;

    std::shared_ptr<::game::WeaponPropRange> WeaponPropRange;
    std::shared_ptr<::game::SkillPropRange> SkillPropRange;
    std::shared_ptr<::game::PlayerPropRange> PlayerPropRange;

    // The fake-player names, fixed at construction.
    std::vector<std::string> array_Name;
    int CountryCount = 0;
    int AvatarCount = 0;
    int TattoCount = 43;

    // The shop catalogue and the level-pass offer.
    std::vector<std::shared_ptr<PurchaseData>> m_purchaseDatas;
    std::shared_ptr<PurchaseData> PermitPurchaseData;
    std::shared_ptr<PurchaseData> purchaseData;  // the offer handed to the offer dialog

    // The reward-card queue and the reward panel's inputs.
    std::vector<std::shared_ptr<RewardCardItem>> RewardCardList;
    bool isRewardShowOpen = false;
    bool isJustOpenCard = false;
    CardEnum OpenCardType = CardEnum::TATTO;
    std::shared_ptr<GunData> OpenGunData;
    std::shared_ptr<SkillData> OpenSkillData;
    std::shared_ptr<EquipData> OpenEquipData;
    std::shared_ptr<WeaponEquipData> OpenWeaponEquipData;
    int OpenTattoID = 0;
    int CardCount = 0;
    bool IsStageFinishedOpCard = false;
    int BoxLevel = 0;
    int BuyManyBox = 0;  // further showings of the reward panel after the current one
    bool isOpenBoxPanel = false;

    // Seconds of rest that take one wear point off a gun.
    int WastReleaseTime = 300;

    // Selections one panel leaves for another. The views belong to the menu scene's panels and are valid only
    // while that scene is loaded.
    SceneObjectRef SelectWeaponItem;
    SceneObjectRef ClearWeaponItem;
    SceneObjectRef WeaponEquipItem;
    int SelectStageID = 0;
    int SelectMissionID = 0;
    SceneObjectRef SelectMissionItem;
    bool IsAutoMatch = false;
    bool isSetFirstWeaponEquip = false;

    // Menu flags.
    bool IsLoadFinished = false;  // the gun icon cache has been walked
    bool IsStarFlying = false;
    bool isOpenLevelRewardPanel = false;
    int AddedLevelCount = 0;  // levels the level-up gift pays for
    bool isOpenRewardPanel = false;
    bool isShowRatePanel = false;
    bool isFirstCollectChickenEquip = false;
    engine::DateTime LastEnterTime;

    // Set in the editor: entry 0 is the switch's "ON" sprite, entry 1 its "OFF" sprite.
    std::vector<std::shared_ptr<engine::Sprite>> SwitchSpriteList;
    ::game::ColorInfo ColorInfo;
    ::game::LevelColorInfo LevelColorInfo;

    // Table getters; each returns the owned list itself.
    std::vector<std::shared_ptr<GunData>>& GetGunDatas() { return m_gunDatas; }
    std::vector<std::shared_ptr<EquipData>>& GetEquipDatas() { return m_equipDatas; }
    std::vector<std::shared_ptr<SkillData>>& GetSkillDatas() { return m_skillDatas; }
    std::vector<std::shared_ptr<PurchaseData>>& GetPurchaseDatas() { return m_purchaseDatas; }
    std::vector<std::shared_ptr<WeaponEquipData>>& GetWeaponEquipDatas() { return m_weaponEquipDatas; }
    std::vector<std::shared_ptr<ZombieData>>& ZombieDatas() { return m_zombieDatas; }
    std::vector<std::shared_ptr<EventData>>& EventDatas() { return m_eventDatas; }
    std::vector<std::shared_ptr<IOSEventData>>& IosEventDatas() { return m_iosEventDatas; }
    std::vector<std::shared_ptr<ZombieSkillData>>& ZombieSkillDatas() { return m_zombieSkillDatas; }
    std::vector<std::shared_ptr<SingleModeData>>& SingleModeDatas() { return m_singleModeDatas; }
    std::vector<std::shared_ptr<ZombieModeData>>& ZombieModeDatas() { return m_zombieModeDatas; }
    std::vector<std::shared_ptr<StageMissionData>>& StageMissionDatas() { return m_stageMissionModeDatas; }
    std::vector<std::shared_ptr<LevelGiftData>>& LevelGiftDatas() { return m_levelGiftDatas; }

    // The first row with that id, or none.
    std::shared_ptr<StageMissionData> GetStageMissionDataByID(int stageID) const;
    // The build index of the battle scene of the n-th team match; -1 when the table lacks its row.
    int GetSceneIndex(int MatchCount) const;

    // None when the atlas is not registered.
    std::shared_ptr<engine::Sprite> GetUISprite(SpriteAtlasEnum atlasName, std::string_view spriteName) const;
    // The cached icon, else the gun atlas's sprite of that name.
    std::shared_ptr<engine::Sprite> GetGunSprite(std::string_view name) const;
    // Throws std::invalid_argument for a name already registered.
    void AddSpriteAtlas(const std::string& name, std::shared_ptr<engine::SpriteAtlas> spriteAtlas);
    // Adds or replaces.
    void AddGunSprites(const std::string& name, std::shared_ptr<engine::Sprite> sprite);

    // In the save's order; a save key without a table row gives a null entry.
    std::vector<std::shared_ptr<GunData>> GetAlreadyHasGunList() const;
    std::vector<std::shared_ptr<SkillData>> GetAlreadyHasSkillDatas() const;
    // Grants a gun: a new one at level 0 (and the power refresh), or one more gun card for an owned one.
    void AddGunDataInSaveGunDataDic(const GunData& gunData);

    static std::string RemoveNotNumber(std::string_view key);
    void InitSDK();

    // Stat rules (StatRules.cpp).
    PlayerPropValue GetPlayerPropValue() const;
    PlayerPropValue GetPlayerPropMaxValue() const;
    PlayerPropValue GetPlayerEquipAddPropValue() const;
    PlayerPropValue GetPlayerFinalPropValue() const;
    GunPropValue GetGunPropValueByID(int gunID) const;
    GunPropValue GetGunPropMaxValueByID(int gunID) const;
    GunPropValue GetGunEquipAddPropValueByID(int gunID) const;
    GunPropValue GetGunFinalPropValueByID(int gunID) const;
    SkillPropValue GetSkillPropValueByID(int skillID) const;

    // Weapon wear: one point per battle start for the main and sub weapon; rest takes points off.
    void Warm();
    void ReflashAllSaveGunsWarm();

    // Sort the bags by kind and strength and drop their empty entries. Throw std::out_of_range for a kind
    // outside its enum.
    void FreshPlayerSpaceEquipList();
    void FreshPlayerSpaceWeaponEquipList();

    // The shop catalogue, built once at start (ShopCatalogue.cpp).
    void AddPurchaseContent();
    // Fills whatever a save lacks of the starting items and collections (FirstBalance.cpp).
    void FirstBalanceSaveData();

    // Generated players (GeneratedPlayers.cpp).
    std::string GetARandomName() const;
    void SetBadGuys();

    // The text of a key in the player's language: empty for an empty key, none for a key without a row or an
    // empty table (LocalText.cpp).
    std::optional<std::string> GetLocalText(std::string_view id) const;
    // The same, or `fallback` (the English text) when the tables lack the key, so a label never goes blank.
    std::string LocalTextOr(std::string_view id, std::string_view fallback) const;

    // ---------------------------------------------------------------------------------------------------------
    // Ad pacing and rewarded-video grants. Bodies live in MediumManagerAds.cpp; the per-frame countdown of the
    // request lock is stepped by Update in MediumManager.cpp.
    int WhitchAds = 0;     // rewarded-ad purpose code, read when the reward arrives
    bool CanAsk = true;    // a video may be requested
    float AskTime = 1.0f;  // seconds of lock after a request
    float reduceTime = 0;  // seconds of lock left (scaled time)
    int interTime = 1;     // pacing counter of ShowInterstitial
    int PermitGoldCount = 0;
    int PermitLevelIndex = 0;  // 1 to 100
    SceneObjectRef PermitOpenBtn;
    SceneObjectRef PermitCloseBtn;
    std::shared_ptr<GunData> WeaponStoreSelectGunData;
    SceneObjectRef FreeWeaponItem;
    bool isFreeRewardWeapon = false;
    int signNum = 0;

    void ShowVideo();
    void ShowInterstitial();
    void ShowInterstitialInPanel();
    void ShowInterstitialInRevive();
    void PermitVideoReward();
    void GetFreeWeaponStoreWeapon();
    void GetFreeWeapon();
    void GetSignInReward();
    // ---------------------------------------------------------------------------------------------------------

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    std::shared_ptr<GunData> FindGun(int gunID) const;
    std::shared_ptr<SaveGunData> FindSaveGun(int gunID) const;
    // The gun's table row and its owned record, or none (with an error line) when either is missing.
    std::optional<std::pair<std::shared_ptr<GunData>, std::shared_ptr<SaveGunData>>> FindGunAndSaveGun(int gunID) const;
};

}  // namespace game
