/*
 * Finds the row of a text key in the language table and returns the column of the language saved
 * in the settings. The column is picked on each lookup, so a changed setting takes effect at the
 * next call.
 */
#include "game/framework/state/MediumManager.h"

namespace game {

namespace {

using Column = std::string LanguageData::*;

// The platform's language codes that have a column of their own; every other code reads English.
Column ColumnOf(int language)
{
    switch (language) {
    case 1:
        return &LanguageData::Arabic;
    case 6:
    case 40:
        return &LanguageData::Chinese;
    case 15:
        return &LanguageData::Germany;
    case 22:
        return &LanguageData::Japanese;
    case 23:
        return &LanguageData::Korean;
    case 28:
        return &LanguageData::Portugal;
    case 30:
        return &LanguageData::Russian;
    default:
        return &LanguageData::English;
    }
}

}  // namespace

std::optional<std::string> MediumManager::GetLocalText(std::string_view id) const
{
    if (id.empty()) return std::string();
    if (m_languageData.empty()) return std::nullopt;
    const Column column = ColumnOf(SaveData::Instance().SystemData.Language);
    for (const auto& row : m_languageData)
        if (row->Id == id) return (*row).*column;
    return std::nullopt;
}

std::string MediumManager::LocalTextOr(std::string_view id, std::string_view fallback) const
{
    // An empty key already has a value, the empty text, so it stays empty here; the fallback
    // replaces only a missing result.
    return GetLocalText(id).value_or(std::string(fallback));
}

}  // namespace game
