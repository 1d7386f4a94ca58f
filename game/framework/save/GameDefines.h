#pragma once
#include <string>
#include <string_view>

namespace game {

// Paths and text keys used across the game: the save file's place under the persistent data folder, resource
// folders, and the text keys of two tips.
class GameDefines
{
public:
    static constexpr std::string_view PREFAB_DIRECTORY_UIPANEL = "Prefabs/UI/Panel/";
    static constexpr std::string_view PREFAB_DIRECTORY_SOUND = "Prefabs/Sound/";
    static constexpr std::string_view AUDIO_DIRECTORY = "Audio/";
    static constexpr std::string_view PREFAB_DIRECTORY_UI = "Prefabs/UI/";
    static constexpr std::string_view PREFAB_DIRECTORY_3DWEAPON = "Prefabs/3DWeapon/";
    static constexpr std::string_view PREFAB_DIRECTORY_TATTO = "Prefabs/UI/Tatto/";
    static constexpr std::string_view PREFAB_DIRECTORY_AVATAR = "Prefabs/UI/Avatar/";
    static constexpr std::string_view PREFAB_DIRECTORY_COUNTRY = "Prefabs/UI/Country/";
    static constexpr std::string_view PREFAB_DIRECTORY_BOX = "Prefabs/UI/Box/";
    static constexpr std::string_view PREFAB_DIRECTORY_SKILL = "Prefabs/UI/Skill/";
    static constexpr std::string_view PREFAB_DIRECTORY_EQUIP = "Prefabs/UI/EquipIcon/";
    static constexpr std::string_view PREFAB_DIRECTORY_MONEY = "Prefabs/UI/Money/";
    static constexpr std::string_view PREFAB_DIRECTORY_GOLD = "Prefabs/UI/Gold/";
    static constexpr std::string_view PREFAB_DIRECTORY_EFFECT = "Prefabs/UI/Effect/";
    static constexpr std::string_view PREFAB_DIRECTORY_DISCOUNT = "Prefabs/UI/Discount/";
    static constexpr std::string_view PREFAB_DIRECTORY_CARD = "Prefabs/UI/Card/";
    static constexpr std::string_view PREFAB_DIRECTORY_MODE = "Prefabs/UI/Mode/";
    static constexpr std::string_view PREFAB_DIRECTORY_WEAPON = "Prefabs/UI/Weapon/";

    static constexpr std::string_view TIPS_MONEYISNOTENOUGH = "1157";
    static constexpr std::string_view TIPS_GOLDISNOTENOUGH = "1154";
    static constexpr std::string_view TIPS_CARDISNOTENOUGH = "Card is not enough";
    static constexpr std::string_view TIPS_FULLLEVEL = "Full Level";

    // The persistent data folder + "/Data". Functions rather than constants: the folder is known only once the
    // command line has been read.
    static std::string SAVEDATA_DIRECTORY();
    // SAVEDATA_DIRECTORY() + "/Save" (no extension).
    static std::string SAVEDATA_FILENAME();
};

}  // namespace game
