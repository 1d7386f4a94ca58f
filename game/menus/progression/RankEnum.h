#pragma once
#include "game/framework/data/EnumNames.h"

#include <string>
#include <string_view>
#include <utility>

namespace game {

// The team-match ranks, lowest first: value = rank level - 1.
enum class RankEnum
{
    Pfc_L = 0,
    Pfc_U = 1,
    Cpl_L = 2,
    Cpl_U = 3,
    Sgt_L = 4,
    Sgt_U = 5,
    Ssg_L = 6,
    Ssg_U = 7,
    Sgm_L = 8,
    Sgm_U = 9,
    _2LT_L = 10,
    _2LT_U = 11,
    _1LT_L = 12,
    _1LT_U = 13,
    Cpt_L = 14,
    Cpt_U = 15,
    Maj_L = 16,
    Maj_U = 17,
    Ltc_L = 18,
    Ltc_U = 19,
    Col_L = 20,
    Col_U = 21,
    BG_L = 22,
    BG_U = 23,
    MG_L = 24,
    MG_U = 25,
    LTG_L = 26,
    LTG_U = 27,
    GEN_L = 28,
    GEN_U = 29,
    GEN_M = 30,
};

template <>
struct EnumNames<RankEnum>
{
    static constexpr std::pair<RankEnum, std::string_view> members[] = {
        {RankEnum::Pfc_L, "Pfc_L"},   {RankEnum::Pfc_U, "Pfc_U"},   {RankEnum::Cpl_L, "Cpl_L"},
        {RankEnum::Cpl_U, "Cpl_U"},   {RankEnum::Sgt_L, "Sgt_L"},   {RankEnum::Sgt_U, "Sgt_U"},
        {RankEnum::Ssg_L, "Ssg_L"},   {RankEnum::Ssg_U, "Ssg_U"},   {RankEnum::Sgm_L, "Sgm_L"},
        {RankEnum::Sgm_U, "Sgm_U"},   {RankEnum::_2LT_L, "_2LT_L"}, {RankEnum::_2LT_U, "_2LT_U"},
        {RankEnum::_1LT_L, "_1LT_L"}, {RankEnum::_1LT_U, "_1LT_U"}, {RankEnum::Cpt_L, "Cpt_L"},
        {RankEnum::Cpt_U, "Cpt_U"},   {RankEnum::Maj_L, "Maj_L"},   {RankEnum::Maj_U, "Maj_U"},
        {RankEnum::Ltc_L, "Ltc_L"},   {RankEnum::Ltc_U, "Ltc_U"},   {RankEnum::Col_L, "Col_L"},
        {RankEnum::Col_U, "Col_U"},   {RankEnum::BG_L, "BG_L"},     {RankEnum::BG_U, "BG_U"},
        {RankEnum::MG_L, "MG_L"},     {RankEnum::MG_U, "MG_U"},     {RankEnum::LTG_L, "LTG_L"},
        {RankEnum::LTG_U, "LTG_U"},   {RankEnum::GEN_L, "GEN_L"},   {RankEnum::GEN_U, "GEN_U"},
        {RankEnum::GEN_M, "GEN_M"},
    };
};

// A rank's name as shown: every "_" a blank.
std::string RankShowName(RankEnum rank);
// The sub-grade beside a rank's name, from the points within the level: "V" below 20 up to "I" from 80.
std::string_view RankSubGrade(int rankPoint);
// The team lobby's rank line: the highest rank and its count from level 31 on, else the level's name and grade.
std::string RankTitle(int rankLevel, int rankPoint, int rankLevelCount);

}  // namespace game
