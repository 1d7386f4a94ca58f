#pragma once
#include <memory>
#include <string>

namespace game {

class SaveData;

// Reads the run's save so that the game always starts: a file that is missing, empty or does not decrypt or parse
// is moved aside (never deleted), and the backup kept by the last write, or else the default save, is used and
// written in its place. Each fallback writes one error line. A missing or malformed save key is no damage: then no
// file is touched and start-up is halted (StartUpHalt).
class SaveFileLoader
{
public:
    static std::unique_ptr<SaveData> Load(const std::string& fileName);

    // Where a damaged file goes: beside it, named after it and the time ("Save.damaged-20240305-140709"), with a
    // number added when that name is taken.
    static std::string DamagedPath(const std::string& fileName);

private:
    static std::unique_ptr<SaveData> LoadBackup(const std::string& fileName);
    // False when the file could not be moved and still holds the path.
    static bool MoveAside(const std::string& fileName, const std::string& reason);
};

}  // namespace game
