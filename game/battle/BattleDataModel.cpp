/*
 * Keeps the listeners as an immutable list behind an atomic pointer: adding or removing one copies
 * the list, changes the copy and swaps it in, and starts again from the fresh list when another
 * thread swapped first. A notification walks the list it loaded, so a listener may add or remove
 * listeners during the walk without disturbing it.
 */
#include "game/battle/BattleDataModel.h"

#include <algorithm>

namespace game {

BattleDataModel::BattleDataModel()
{
    SetPlayerHp(100.0f);
    SetTotalCount(-1);
    SetKillCount(-1);
    SetStarCount(0);
}

void BattleDataModel::AddPropertyChanged(PropertyChangedEventHandler listener)
{
    std::shared_ptr<const ListenerList> current = PropertyChanged.load();
    std::shared_ptr<const ListenerList> combined;
    do {
        auto next = current ? std::make_shared<ListenerList>(*current) : std::make_shared<ListenerList>();
        next->push_back(listener);
        combined = std::move(next);
    } while (!PropertyChanged.compare_exchange_weak(current, combined));
}

void BattleDataModel::RemovePropertyChanged(const PropertyChangedEventHandler& listener)
{
    std::shared_ptr<const ListenerList> current = PropertyChanged.load();
    std::shared_ptr<const ListenerList> reduced;
    do {
        if (!current) return;
        // The last one added goes first, so a listener subscribed twice needs two removals.
        const auto found = std::find(current->rbegin(), current->rend(), listener);
        if (found == current->rend()) return;
        auto next = std::make_shared<ListenerList>(*current);
        // The distance from a reverse hit to rend is its forward index plus one: a hit on the last
        // of 3 entries gives 3 - 1 = index 2.
        next->erase(next->begin() + (std::distance(found, current->rend()) - 1));
        if (next->empty())
            reduced = nullptr;
        else
            reduced = std::move(next);
    } while (!PropertyChanged.compare_exchange_weak(current, reduced));
}

void BattleDataModel::OnPropertyChanged(const std::string& name)
{
    const std::shared_ptr<const ListenerList> listeners = PropertyChanged.load();
    if (!listeners) return;
    const PropertyChangedEventArgs args{name};
    for (const auto& listener : *listeners)
        listener(this, args);
}

}  // namespace game
