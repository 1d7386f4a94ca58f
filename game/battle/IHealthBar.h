#pragma once

namespace game {

// What the spawner asks of a bot's health bar; the bar's component implements it.
class IHealthBar
{
public:
    virtual ~IHealthBar() = default;

    virtual void ShowEmoticon(int emoID) = 0;
    virtual void ShowMvp(bool show) = 0;
};

}  // namespace game
