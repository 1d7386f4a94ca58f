#pragma once

// The builders of the mode lobbies and the leaderboard, called by RegisterLobbyPanels.
namespace content {

void RegisterMatchPanel();
void RegisterRankPanel();
void RegisterChickenPanel();
void RegisterChallengePanel();
void RegisterFightPanel();

}  // namespace content
