#pragma once
#include "game/framework/data/GameEnum.h"

#include <optional>
#include <string>
#include <string_view>

namespace game {

// Starts a battle of a mode the way the menus start it: the mode flags of GameManager, SaveData.GameEnum, and the
// scene change through the loading scene. The command line and the developer launcher come in here too.
class BattleEntry
{
public:
    struct Request
    {
        GameEnum mode = GameEnum::SINGLE_MODE;
        bool tutorial = false;
        std::optional<int> level;  // build index; else the one the mode's menu would choose
        std::optional<int> stage;  // the stage or mission row of the stage modes
    };

    // A GameEnum member name, or "TUTORIAL".
    static std::optional<Request> Parse(std::string_view mode);
    // False, with an error line, when the target scene is not in the build; nothing is changed then.
    static bool Start(const Request& request);
    // The build index the mode's menu entry loads (a draw where the menu draws one).
    static int DefaultLevel(const Request& request);

    static constexpr int BattleRoyaleIndex = 15;
    static constexpr int TutorialIndex = 16;
    static constexpr int DefenceIndex = 18;
};

}  // namespace game
