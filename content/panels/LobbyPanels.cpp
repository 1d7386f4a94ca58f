/*
 * Gathers the five lobby registrations into one call, so the caller needs no list.
 */
#include "content/panels/LobbyPanels.h"
#include "content/panels/MenuPanels.h"

namespace content {

void RegisterLobbyPanels()
{
    RegisterMatchPanel();
    RegisterRankPanel();
    RegisterChickenPanel();
    RegisterChallengePanel();
    RegisterFightPanel();
}

}  // namespace content
