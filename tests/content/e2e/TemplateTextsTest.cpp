#include "content/ContentRegistry.h"
#include "content/panels/PlaceholderPanel.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/RecyclingGridView.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/UIPanelType.h"
#include "game/framework/ui/mTextAdd.h"
#include "game/hud/SettingRules.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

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

// The rows that the recycling lists and grids below `root` build from builders of their own, one copy of each under
// `parent`, where the row's list would put it. (A row of a template path is walked with the templates.)
std::vector<engine::SceneObject*> BuildListRows(const engine::SceneObject& root, engine::Transform& parent)
{
    std::vector<const engine::RecyclingItemTemplate*> rows;
    for (const auto* list : root.GetComponentsInChildren<engine::RecyclingListView>(true))
        for (const engine::RecyclingItemTemplate& row : list->itemTemplates)
            rows.push_back(&row);
    for (const auto* grid : root.GetComponentsInChildren<engine::RecyclingGridView>(true))
        for (const engine::RecyclingItemTemplate& row : grid->itemTemplates)
            rows.push_back(&row);
    std::vector<engine::SceneObject*> built;
    for (const engine::RecyclingItemTemplate* row : rows)
        if (row->builder) built.push_back(engine::Instantiate(engine::Template(row->name, row->builder), &parent));
    return built;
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
    ~TemplateTexts() override
    {
        game::SaveData::Instance().SystemData.Language = 10;
        engine::SceneRegistry::Clear();
    }

    // Checks every label below `root`; the number of labels seen.
    static int CheckLabels(const engine::SceneObject& root, const std::string& where)
    {
        const game::MediumManager* medium = game::MediumManager::Instance();
        int labels = 0;
        for (const engine::Text* text : root.GetComponentsInChildren<engine::Text>(true)) {
            ++labels;
            const engine::SceneObject& label = *text->GetSceneObject();
            SCOPED_TRACE(where + " " + label.GetPath() + " \"" + text->text + "\"");
            if (const auto* keyed = label.GetComponent<game::mTextAdd>(); keyed && !keyed->m_key.empty())
                EXPECT_TRUE(medium->GetLocalText(keyed->m_key).has_value()) << "no row for key " << keyed->m_key;
            else
                EXPECT_TRUE(!HasWord(text->text) || ShownAsItStands(label)) << "a word without a key";
        }
        return labels;
    }

    // One line for each keyed label below `root` that, in one of the languages of the settings, is cut or has a word
    // broken in two.
    static void CollectMisfits(engine::SceneObject& root, const std::string& where, std::vector<std::string>& misfits)
    {
        for (game::mTextAdd* keyed : root.GetComponentsInChildren<game::mTextAdd>(true)) {
            auto* label = keyed->GetSceneObject()->GetComponent<engine::Text>();
            if (!label || keyed->m_key.empty()) continue;
            for (const int language : game::SettingRules::LanguageCodes) {
                game::SaveData::Instance().SystemData.Language = language;
                keyed->SetValue();
                const engine::text::TextMesh& mesh = label->GetTextMesh();
                if (!mesh.truncated && !mesh.wordSplit) continue;
                const engine::Rect rect = label->GetRectTransform()->GetRect();
                std::ostringstream line;
                line << where << " " << keyed->GetSceneObject()->GetPath() << " key " << keyed->m_key << " language "
                     << language << ", " << rect.width << "x" << rect.height << " at " << mesh.fontSize
                     << (mesh.truncated ? ", cut" : "") << (mesh.wordSplit ? ", word broken" : "") << ": \""
                     << label->text << "\"";
                misfits.push_back(line.str());
            }
            game::SaveData::Instance().SystemData.Language = 10;
            keyed->SetValue();
        }
    }
};

// A label the player reads either takes its text from the tables by a key they hold, or starts with no words (the
// code fills it). A word written into a template would show in English whatever the language.
TEST_F(TemplateTexts, EveryWordedLabelOfEveryTemplateHasAKeyOfTheTextTables)
{
    for (int id = 0; id < game::UIPanelTypeCount; ++id)
        engine::TemplateRegistry::Find("Prefabs/UI/Panel/" +
                                       std::string(game::ToString(static_cast<game::UIPanelType>(id))));
    ASSERT_TRUE(game::MediumManager::Instance()->GetLocalText("1201").has_value());
    int labels = 0;
    for (const std::string& path : engine::TemplateRegistry::Paths()) {
        const engine::SceneObject* prototype = engine::TemplateRegistry::Find(path)->GetPrototype();
        if (!prototype || prototype->GetComponent<content::PlaceholderPanel>()) continue;
        labels += CheckLabels(*prototype, path);
        engine::SceneObject* scratch = engine::SceneObject::Create("Rows");
        for (const engine::SceneObject* row : BuildListRows(*prototype, *scratch->GetTransform()))
            labels += CheckLabels(*row, path + " row");
        engine::Destroy(scratch);
    }
    EXPECT_GT(labels, 100);  // the walk reached the panels and the battle screens
}

// The scenes of start-up and the menu build labels of their own (the menu's frame), outside any template: the same
// holds for them, as the scene's builder leaves them (before the game's code fills in names and numbers).
TEST_F(TemplateTexts, EveryWordedLabelOfTheStartLoadingAndMenuScenesHasAKeyOfTheTextTables)
{
    for (const char* name : {"Start", "LoadingScene", "界面"}) {
        const engine::SceneRegistry::Entry* entry = engine::SceneRegistry::FindByName(name);
        ASSERT_NE(entry, nullptr) << name;
        int labels = 0;
        engine::SceneRegistry::Register(name, entry->buildIndex, [&, build = entry->builder](engine::Scene& scene) {
            build(scene);
            for (const engine::SceneObject* root : scene.GetRootGameObjects())
                labels += CheckLabels(*root, name);
        });
        GetEngine().GetSceneManager().LoadScene(name);
        RunFrames(1);
        EXPECT_GT(labels, 0) << name;
    }
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string joined;
    for (const std::string& line : lines)
        joined += line + "\n";
    return joined;
}

// A text of the tables reads whole in every language: no line is cut off and no word is broken in two. Each template
// is laid out on a screen of the narrowest, shortest canvas the game has (16:9; wider phones and 4:3 screens only
// widen or heighten it), and so is the menu scene's own frame.
TEST_F(TemplateTexts, EveryTextOfTheTablesFitsItsLabelInEveryLanguage)
{
    engine::SceneObject* screen = engine::SceneObject::Create("Screen");
    screen->AddComponent<engine::RectTransform>()->SetSizeDelta({1920.0f, 1080.0f});
    std::vector<std::string> misfits;
    for (const std::string& path : engine::TemplateRegistry::Paths()) {
        engine::SceneObject* copy = engine::Instantiate(path, screen->GetTransform());
        if (!copy) continue;
        CollectMisfits(*copy, path, misfits);
        for (engine::SceneObject* row : BuildListRows(*copy, *copy->GetTransform()))
            CollectMisfits(*row, path + " row", misfits);
        engine::Destroy(copy);
        RunFrames(1);
    }
    for (engine::SceneObject* root : GetEngine().GetSceneManager().GetActiveScene().GetRootGameObjects())
        if (root != screen) CollectMisfits(*root, "menu", misfits);
    EXPECT_TRUE(misfits.empty()) << misfits.size() << " labels do not fit:\n" << Joined(misfits);
}

}  // namespace
