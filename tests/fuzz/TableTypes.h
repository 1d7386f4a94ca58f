/*
 * Turns a run-time index into a compile-time record type, so one input byte can choose which table
 * type to work on. The place in the tuple is part of the seed format: reordering the list or
 * inserting in the middle makes existing seeds select another type.
 */
#pragma once
#include "game/framework/data/EquipData.h"
#include "game/framework/data/EventData.h"
#include "game/framework/data/GunData.h"
#include "game/framework/data/IOSEventData.h"
#include "game/framework/data/LanguageData.h"
#include "game/framework/data/LevelGiftData.h"
#include "game/framework/data/MatchSceneData.h"
#include "game/framework/data/SingleModeData.h"
#include "game/framework/data/SkillData.h"
#include "game/framework/data/StageMissionData.h"
#include "game/framework/data/WeaponEquipData.h"
#include "game/framework/data/ZombieData.h"
#include "game/framework/data/ZombieModeData.h"
#include "game/framework/data/ZombieSkillData.h"

#include <cstddef>
#include <tuple>
#include <utility>

namespace fuzz {

// The record types of the static tables; a table input's first byte picks one by its place in this list.
using TableTypes = std::tuple<game::EventData, game::IOSEventData, game::GunData, game::EquipData, game::SkillData,
                              game::WeaponEquipData, game::ZombieData, game::ZombieSkillData, game::SingleModeData,
                              game::ZombieModeData, game::StageMissionData, game::LevelGiftData, game::LanguageData,
                              game::MatchSceneData>;
inline constexpr std::size_t TableTypeCount = std::tuple_size_v<TableTypes>;

// Calls visit.template operator()<T>() with the index-th record type.
template <class Visitor>
void VisitTableType(std::size_t index, Visitor&& visit)
{
    // The comma fold tests every position in turn, and at most one matches: index 2 calls the
    // visitor with GunData, while an index of TableTypeCount or more calls nothing. The ", 0"
    // gives both branches of the conditional the type int.
    [&]<std::size_t... I>(std::index_sequence<I...>)
    {
        ((I == index ? (visit.template operator()<std::tuple_element_t<I, TableTypes>>(), 0) : 0), ...);
    }
    (std::make_index_sequence<TableTypeCount>());
}

}  // namespace fuzz
