#pragma once
#include "game/framework/core/CallBack.h"
#include "game/framework/data/GunPropValue.h"
#include "game/framework/data/PlayerPropValue.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace game {

class BattleDataModel;

// What a change notification carries: the name of the property that changed.
struct PropertyChangedEventArgs
{
    std::string PropertyName;
};

using PropertyChangedEventHandler = CallBack<BattleDataModel*, const PropertyChangedEventArgs&>;

// The running battle's counters. PlayerHp, TotalCount, KillCount, RedKillCount and BlueKillCount announce every
// change of value to the PropertyChanged listeners (the HUD redraws and decides the outcome from them); the other
// counters are plain values read at the battle's end. Nothing is clamped: hit points may fall below 0 and kills may
// pass the goal. TotalCount and KillCount read -1 until the HUD sets the battle up.
class BattleDataModel
{
public:
    BattleDataModel();

    // May be called from any thread; the notification itself runs on the caller's thread with the listeners that
    // were subscribed when it started.
    void AddPropertyChanged(PropertyChangedEventHandler listener);
    void RemovePropertyChanged(const PropertyChangedEventHandler& listener);

    PlayerPropValue GetPlayerPropValue() const { return _PlayerPropValue; }
    void SetPlayerPropValue(const PlayerPropValue& value) { _PlayerPropValue = value; }
    PlayerPropValue GetChickenAddPlayerPropValue() const { return _ChickenAddPlayerPropValue; }
    void SetChickenAddPlayerPropValue(const PlayerPropValue& value) { _ChickenAddPlayerPropValue = value; }
    GunPropValue GetChickenAddGunPropValue() const { return _ChickenAddGunPropValue; }
    void SetChickenAddGunPropValue(const GunPropValue& value) { _ChickenAddGunPropValue = value; }

    float GetPlayerHp() const { return _PlayerHp; }
    void SetPlayerHp(float value) { UpdateProperty(_PlayerHp, value, "PlayerHp"); }
    int GetTotalCount() const { return _TotalCount; }
    void SetTotalCount(int value) { UpdateProperty(_TotalCount, value, "TotalCount"); }
    int GetKillCount() const { return _KillCount; }
    void SetKillCount(int value) { UpdateProperty(_KillCount, value, "KillCount"); }
    int GetRedKillCount() const { return _RedKillCount; }
    void SetRedKillCount(int value) { UpdateProperty(_RedKillCount, value, "RedKillCount"); }
    int GetBlueKillCount() const { return _BlueKillCount; }
    void SetBlueKillCount(int value) { UpdateProperty(_BlueKillCount, value, "BlueKillCount"); }

    int GetPlayerKIllCount() const { return _PlayerKIllCount; }
    void SetPlayerKIllCount(int value) { _PlayerKIllCount = value; }
    int GetPlayerDeathCount() const { return _PlayerDeathCount; }
    void SetPlayerDeathCount(int value) { _PlayerDeathCount = value; }
    int GetHeadShotCount() const { return _HeadShotCount; }
    void SetHeadShotCount(int value) { _HeadShotCount = value; }
    int GetStarCount() const { return _StarCount; }
    void SetStarCount(int value) { _StarCount = value; }

    // Stores the value and notifies, unless the stored value already equals it.
    template <class T>
    void UpdateProperty(T& field, const T& newValue, const std::string& name);
    void OnPropertyChanged(const std::string& name);

private:
    using ListenerList = std::vector<PropertyChangedEventHandler>;

    std::atomic<std::shared_ptr<const ListenerList>> PropertyChanged;
    PlayerPropValue _PlayerPropValue;
    PlayerPropValue _ChickenAddPlayerPropValue;
    GunPropValue _ChickenAddGunPropValue;
    float _PlayerHp = 0.0f;
    int _TotalCount = 0;
    int _KillCount = 0;
    int _RedKillCount = 0;
    int _BlueKillCount = 0;
    int _PlayerKIllCount = 0;
    int _PlayerDeathCount = 0;
    int _HeadShotCount = 0;
    int _StarCount = 0;
};

template <class T>
void BattleDataModel::UpdateProperty(T& field, const T& newValue, const std::string& name)
{
    if (field == newValue) return;
    field = newValue;
    OnPropertyChanged(name);
}

}  // namespace game
