#pragma once
#include <string>

namespace game {

// Why a static table did not load, and where: the table's asset path, the 1-based line and column of the file
// (0 when the fault is not at a line or a cell, such as a missing asset or a missing column). Start-up stops on it and
// shows Describe().
struct TableError
{
    std::string file;
    int line = 0;
    int column = 0;
    std::string message;

    // "Datas/GunData line 5, column 3: ..."
    std::string Describe() const;
};

}  // namespace game
