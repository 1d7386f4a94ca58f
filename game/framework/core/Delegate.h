#pragma once
#include "game/framework/core/CallBack.h"

#include <algorithm>
#include <vector>

namespace game {

// An ordered list of listeners, the same one possibly several times. Removing takes out the last occurrence;
// invoking calls a snapshot taken when the call starts, so listeners may add or remove during it.
template <class... Args>
class Delegate
{
public:
    void Add(CallBack<Args...> listener) { targets.push_back(std::move(listener)); }
    // False when the listener was not there (nothing changes).
    bool Remove(const CallBack<Args...>& listener)
    {
        const auto at = std::find(targets.rbegin(), targets.rend(), listener);
        if (at == targets.rend()) return false;
        targets.erase(std::next(at).base());
        return true;
    }
    void Invoke(Args... args) const
    {
        const std::vector<CallBack<Args...>> snapshot = targets;
        for (const CallBack<Args...>& target : snapshot)
            target(args...);
    }
    void Clear() { targets.clear(); }
    bool Empty() const { return targets.empty(); }
    std::size_t Count() const { return targets.size(); }

    Delegate& operator+=(CallBack<Args...> listener)
    {
        Add(std::move(listener));
        return *this;
    }
    Delegate& operator-=(const CallBack<Args...>& listener)
    {
        Remove(listener);
        return *this;
    }

private:
    std::vector<CallBack<Args...>> targets;
};

}  // namespace game
