#pragma once
#include "game/framework/save/OrderedMap.h"

#include <optional>
#include <vector>

namespace game {

// Lists and maps of the save may be null (the default save carries null for all of them until the first-run
// balance fills them), and null is written as null. Maps keep the order their entries were added in, in memory
// and in the file. Records inside them are held by shared_ptr so that every
// holder sees one object, as the rest of the game expects.
template <class T>
using SaveList = std::optional<std::vector<T>>;
template <class K, class V>
using SaveMap = std::optional<OrderedMap<K, V>>;

}  // namespace game
