#pragma once
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class Animator;
}

namespace game {

// Small helpers for animation and picking.
class AnimatorUtil
{
public:
    // Seconds of the first clip of that name in the body's controller; 0 when the animator, the name, the controller
    // or such a clip is missing.
    static float GetClipLength(const engine::Animator* animator, std::string_view clipName);
    // The angle minus 360 when above 180, else unchanged.
    static float ClampAngle(float angle) { return angle > 180.0f ? angle - 360.0f : angle; }

    // `count` distinct elements in random order; none (and an error line) when the list is shorter.
    template <class T>
    static std::optional<std::vector<T>> GetRandom(const std::vector<T>& list, int count);
};

template <class T>
std::optional<std::vector<T>> AnimatorUtil::GetRandom(const std::vector<T>& list, int count)
{
    if (int(list.size()) < count) {
        engine::Log::Error("要取的个数大于数组长度！");
        return std::nullopt;
    }
    std::vector<int> indexes(list.size());
    for (std::size_t i = 0; i < indexes.size(); ++i)
        indexes[i] = int(i);
    std::vector<T> picked;
    const int keep = int(list.size()) - count;
    while (int(indexes.size()) > keep) {
        const int at = engine::Random::Range(0, int(indexes.size()));
        picked.push_back(list[std::size_t(indexes[std::size_t(at)])]);
        indexes.erase(indexes.begin() + at);
    }
    return picked;
}

}  // namespace game
