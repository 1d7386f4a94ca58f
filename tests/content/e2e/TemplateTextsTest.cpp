#include "content/ContentRegistry.h"
#include "content/panels/PlaceholderPanel.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/UIPanelType.h"
#include "game/framework/ui/mTextAdd.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// Whether a text holds a word: two Latin letters in a row, or any letter of the other scripts the game is read in
// (Cyrillic, Arabic, Hangul, kana, CJK). Digits, signs and symbols such as "★" or "▶" are no words.
bool HasWord(std::string_view text)
{
    int latinRun = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        char32_t code = lead;
        std::size_t length = 1;
        if (lead >= 0xF0) {
            code = lead & 0x07u;
            length = 4;
        } else if (lead >= 0xE0) {
            code = lead & 0x0Fu;
            length = 3;
        } else if (lead >= 0xC0) {
            code = lead & 0x1Fu;
            length = 2;
        }
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        i += length;
        const bool latin = (code >= U'A' && code <= U'Z') || (code >= U'a' && code <= U'z');
        latinRun = latin ? latinRun + 1 : 0;
        if (latinRun >= 2) return true;
        const bool otherScript = (code >= 0x0400 && code <= 0x04FF) || (code >= 0x0600 && code <= 0x06FF) ||
                                 (code >= 0x1100 && code <= 0x11FF) || (code >= 0x3040 && code <= 0x30FF) ||
                                 (code >= 0x4E00 && code <= 0x9FFF) || (code >= 0xAC00 && code <= 0xD7AF);
        if (otherScript) return true;
    }
    return false;
}

TEST(HasWord, TellsWordsFromNumbersAndSymbols)
{
    for (const char* word : {"OK", "x2 VIDEO", "Ранг", "段位", "랭크", "ランク", "الرتبة", "MATCHING..."})
        EXPECT_TRUE(HasWord(word)) << word;
    for (const char* none : {"", "0", "+0", "[0/100]", "3★", "▶", "✎", "X", "?", "1000", "R1"})
        EXPECT_FALSE(HasWord(none)) << none;
}

// What a label may show without a key: the names of the languages in the settings (each in its own script, the
// same whatever the player reads) and the developer tools of the match lobby.
bool ShownAsItStands(const engine::SceneObject& label)
{
    for (const engine::Transform* at = label.GetTransform(); at; at = at->GetParent()) {
        const std::string& name = at->GetSceneObject()->GetName();
        if (name == "Developer" || name == "Language") return true;
    }
    return false;
}

class TemplateTexts : public testing_support::EngineFixture
{
protected:
    TemplateTexts()
    {
        content::RegisterContent();
        game::SaveData::Instance().ShowRateLevel = 1000;
        GetEngine().GetSceneManager().LoadScene("界面");  // the menu scene reads the text tables
        RunFrames(2);
    }
    ~TemplateTexts() override { engine::SceneRegistry::Clear(); }
};

// A label the player reads either takes its text from the tables by a key they hold, or starts with no words (the
// code fills it). A word written into a template would show in English whatever the language.
TEST_F(TemplateTexts, EveryWordedLabelOfEveryTemplateHasAKeyOfTheTextTables)
{
    for (int id = 0; id < game::UIPanelTypeCount; ++id)
        engine::TemplateRegistry::Find("Prefabs/UI/Panel/" +
                                       std::string(game::ToString(static_cast<game::UIPanelType>(id))));
    const game::MediumManager* medium = game::MediumManager::Instance();
    ASSERT_TRUE(medium->GetLocalText("1201").has_value());
    int labels = 0;
    for (const std::string& path : engine::TemplateRegistry::Paths()) {
        const engine::SceneObject* prototype = engine::TemplateRegistry::Find(path)->GetPrototype();
        if (!prototype || prototype->GetComponent<content::PlaceholderPanel>()) continue;
        for (const engine::Text* text : prototype->GetComponentsInChildren<engine::Text>(true)) {
            ++labels;
            const engine::SceneObject& label = *text->GetSceneObject();
            SCOPED_TRACE(path + " " + label.GetName() + " \"" + text->text + "\"");
            if (const auto* keyed = label.GetComponent<game::mTextAdd>(); keyed && !keyed->m_key.empty())
                EXPECT_TRUE(medium->GetLocalText(keyed->m_key).has_value()) << "no row for key " << keyed->m_key;
            else
                EXPECT_TRUE(!HasWord(text->text) || ShownAsItStands(label)) << "a word without a key";
        }
    }
    EXPECT_GT(labels, 100);  // the walk reached the panels and the battle screens
}

}  // namespace
