// Writes the seed corpus of every fuzz target: the shipped settings and tables (each table behind the byte that
// picks its record type), and a generated save, full of lists and maps, as JSON and as a save file.
#include "engine/core/Random.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/File.h"
#include "game/framework/core/TypeName.h"
#include "game/framework/save/IOHelper.h"
#include "game/framework/save/SaveData.h"
#include "tests/fuzz/FuzzEnvironment.h"
#include "tests/fuzz/TableTypes.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <typeinfo>

namespace {

using game::SaveData;

// The card carries a gun with just its id and weapon type set, so a reward list in the seed holds
// a nested record.
std::shared_ptr<game::RewardCardItem> GunCard(int id, int count)
{
    auto gun = std::make_shared<game::GunData>();
    gun->ID = id;
    gun->WeaponTypeEnum = game::WeaponTypeEnum::Sniper;
    auto card = std::make_shared<game::RewardCardItem>();
    card->Init(game::CardEnum::WEAPON, gun, count);
    return card;
}

// Builds a save that fills optional lists and dictionaries, including null entries and an empty
// inner list, so that the fuzzer starts from inputs that already reach those branches.
SaveData GeneratedSave()
{
    // A fixed seed makes any draw from this generator during the build repeat from run to run.
    engine::Random::InitState(19);
    SaveData save = SaveData::GetDefaultSaveData();
    save.PlayerData.PlayerName = "玩家 Сергей";
    save.PlayerData.PlayerSelectSkill = std::vector<int>{1, 4};
    // The dictionary has to exist before the loop dereferences it to insert guns.
    save.SaveGunDataDic.emplace();
    // The ids are out of numeric order, so insertion order and key order differ in the seed.
    for (const int id : {7, 1, 5}) {
        auto gun = std::make_shared<game::SaveGunData>(id, 1);
        gun->Tatto = "Dragon";
        gun->Time = engine::DateTime(2024, 3, 5, 14, 7, 9).AddTicks(1234567);
        auto clip = std::make_shared<game::WeaponEquipData>();
        clip->WeaponEquipEnum = game::WeaponEquipEnum::Clip;
        clip->Bullet = 15;
        (*gun->WeaponEquipEquipDic)[1] = clip;
        (*save.SaveGunDataDic)[id] = gun;
    }
    save.SaveSkillDataDic = game::OrderedMap<int, std::shared_ptr<game::SaveSkillData>>{
        {3, std::make_shared<game::SaveSkillData>(2, 1)}, {1, std::make_shared<game::SaveSkillData>(1, 1)}};
    auto helmet = std::make_shared<game::EquipData>();
    helmet->Name = "Helmet3";
    // 17.3 has no exact float form, so the seed holds a number whose text depends on rounding.
    helmet->Defence = 17.3f;
    save.PlayerData.PlayerEquipEquipDic.emplace();
    (*save.PlayerData.PlayerEquipEquipDic)[game::EquipEnum::Helmet] = helmet;
    (*save.PlayerData.PlayerEquipEquipDic)[game::EquipEnum::Glove] = nullptr;
    // The list and the dictionary above share one helmet object, so the serializer meets it twice,
    // and the null entry stands beside a real one.
    save.PlayerData.PlayerSpaceEquipList = std::vector<std::shared_ptr<game::EquipData>>{helmet, nullptr};
    save.FreeLevelRewards = std::vector<std::shared_ptr<game::RewardCardItem>>{GunCard(4, 5), nullptr};
    save.MissionReceivedCountList = std::vector<std::vector<bool>>{{true, false}, {}};
    save.MissionLockDataTimeList = std::vector<engine::DateTime>{engine::DateTime(2023, 12, 31, 23, 59, 59)};
    save.SavePurchaseDataDic = game::OrderedMap<int, std::shared_ptr<game::PurchaseReward>>{
        {7, std::make_shared<game::PurchaseReward>(game::PurchaseReward{2, 1})}};
    save.BadGuysList = std::vector<std::string>{"Ghost", "Viper"};
    save.BadGuysAvater = std::vector<int>{3, 9};
    return save;
}

// Reports a failure and returns false instead of stopping, which lets main go on to the remaining
// seeds.
bool Write(const std::filesystem::path& file, std::string_view text)
{
    std::filesystem::create_directories(file.parent_path());
    if (engine::File::WriteText(file, text)) return true;
    std::fprintf(stderr, "fuzz_seeds: cannot write %s\n", file.string().c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_seeds CORPUS_FOLDER ASSETS_FOLDER\n");
        return 2;
    }
    fuzz::FuzzEnvironment::Init();
    const std::filesystem::path out = argv[1], assets = argv[2];
    // The &= below does not short-circuit: after one failed write the later seeds are still
    // attempted, and ok stays false to the end.
    bool ok = true;

    const std::string json = game::IOHelper::SerializeObject(GeneratedSave());
    const std::string defaultJson = game::IOHelper::SerializeObject(SaveData::GetDefaultSaveData());
    ok &= Write(out / "save_json" / "generated.json", json);
    ok &= Write(out / "save_json" / "default.json", defaultJson);
    // The leading byte 1 is odd, so the save file target encrypts the JSON after it before
    // reading.
    ok &= Write(out / "save_file" / "generated-plain", "\x01" + json);
    ok &= Write(out / "save_file" / "generated-file",
                "\x00" + engine::Crypto::EncryptToBase64(json, fuzz::FuzzEnvironment::SaveKey).data);

    const auto settings = engine::File::ReadText(assets / "settings.json");
    // If the settings could not be read, && skips the write, so the empty optional is never
    // dereferenced, and ok turns false.
    ok &= settings && Write(out / "settings" / "settings.json", *settings);
    // The settings target takes the digits after the NUL as the value of every environment
    // variable.
    ok &= settings && Write(out / "settings" / "with-environment", *settings + '\0' + "0123456789");
    // 2147483647 is the largest 32-bit signed integer, which puts a boundary value in the corpus.
    ok &= Write(out / "prefs" / "prefs.json", R"({"Language": 3, "Volume": 0.25, "Name": "Ранг", "Big": 2147483647})");

    for (std::size_t index = 0; index < fuzz::TableTypeCount; ++index) {
        fuzz::VisitTableType(index, [&]<class T>() {
            // The table's file name comes from the record type itself, so each type in the list
            // needs a CSV of the same short name.
            const std::string name = game::ShortTypeName(typeid(T));
            const auto table = engine::File::ReadText(assets / "Datas" / (name + ".csv"));
            if (!table) {
                std::fprintf(stderr, "fuzz_seeds: no table %s in %s\n", name.c_str(), assets.string().c_str());
                ok = false;
                // Leaves only the lambda, so the loop goes on with the next table.
                return;
            }
            // The count constructor makes a string of exactly one byte, even for index 0. For
            // GunData, at index 2, the seed is byte 2 followed by the CSV text.
            ok &= Write(out / "tables" / (name + ".csv"), std::string(1, static_cast<char>(index)) + *table);
        });
    }
    return ok ? 0 : 1;
}
