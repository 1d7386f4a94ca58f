/*
 * Checks that the menus speak the language stored in the save, with German as the example. One
 * test opens panels in turn and compares labels with the text table's rows, then looks up the key
 * of every keyed label it finds below each panel. The other calls the code that builds texts at
 * run time and compares the results with fixed German strings.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/UIManager.h"
#include "game/framework/ui/mTextAdd.h"
#include "game/menus/arsenal/SkillRecords.h"
#include "game/menus/arsenal/WeaponItem.h"
#include "game/menus/progression/GunWearLook.h"
#include "game/menus/progression/ShopRules.h"
#include "game/menus/progression/UIRotatePanel.h"
#include "tests/game/menus/MenuFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {
using game::UIPanelType;
using menus_test::MenuFixture;

// The menus in German: the panels' titles and buttons come from the text tables, and every keyed label of a panel
// has its row there.
class PanelTextsTest : public MenuFixture
{
protected:
    PanelTextsTest()
    {
        // Set ahead of EnterMenu, so the menu is entered with the language already in the save.
        Save().SystemData.Language = 15;
        EnterMenu();
    }

    // A missing row yields a marker text, so the comparison fails with a readable message instead
    // of reading an empty optional.
    std::string German(const char* key) { return Medium().GetLocalText(key).value_or("<no row>"); }
};

struct LabelCase
{
    UIPanelType panel;
    const char* path;  // below the panel's object
    const char* key;
};

const LabelCase Labels[] = {
    {UIPanelType::UIRotatePanel, "Panel/Title", "1217"},
    {UIPanelType::UIRotatePanel, "Panel/PrizeHead", "1225"},
    {UIPanelType::UIRotatePanel, "Panel/Prize/Prize0/Choose/Text", "1259"},
    {UIPanelType::UIOpenBoxPanel, "Close/Text", "1243"},
    {UIPanelType::UISignInPanel, "Panel/Title", "1216"},
    {UIPanelType::UIEquipPanel, "Title", "1209"},
    {UIPanelType::UIMissionPanel, "Title", "1211"},
};

TEST_F(PanelTextsTest, TitlesAndButtonsShowThePlayersLanguageAndEveryKeyHasARow)
{
    for (const LabelCase& c : Labels) {
        // Names the panel and path in a failure message, as all rows of the table share the same
        // checks.
        SCOPED_TRACE(std::string(game::ToString(c.panel)) + " " + c.path);
        Frame()->OpenPanel(static_cast<int>(c.panel));
        RunFrames(2);
        game::UIBase* panel = game::UIManager::Instance()->GetUI(c.panel);
        ASSERT_NE(panel, nullptr);
        const engine::Transform* label = panel->GetTransform()->Find(c.path);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetSceneObject()->GetComponent<engine::Text>()->text, German(c.key));
        for (const auto* keyed : panel->GetSceneObject()->GetComponentsInChildren<game::mTextAdd>(true)) {
            // A label with an empty key asks for no row, so it passes without a lookup.
            const bool known = keyed->m_key.empty() || Medium().GetLocalText(keyed->m_key).has_value();
            EXPECT_TRUE(known) << keyed->GetSceneObject()->GetName() << " " << keyed->m_key;
        }
        // Each panel is closed and given two frames before the next one opens, so the cases do not
        // pile up on one another.
        panel->ClosePanel();
        RunFrames(2);
    }
}

// Texts the code writes at run time read in German as well: words from the tables, numbers as they stand.
TEST_F(PanelTextsTest, TextsTheCodeWritesShowThePlayersLanguage)
{
    engine::SceneObject* holder = engine::SceneObject::Create("Holder");
    engine::Text* wear = holder->AddComponent<engine::Text>();
    // The texts are held as functions so that each is built when the loop reaches it. The last one
    // changes the save and opens a panel, which must not happen while the table is being filled.
    const std::pair<std::function<std::string()>, std::string> cases[] = {
        {[] { return game::SkillRecords::LevelText(3); }, "ST.3"},
        {[] { return game::WeaponItem::CardText(3, 50); }, "3/MAX"},
        {[] { return game::ShopRules::Shown("金钱"); }, "GELD"},
        {[] { return game::ShopRules::Shown("敬请期待"); }, "DEMNÄCHST"},
        {[] { return game::ShopRules::Shown("1999"); }, "1999"},
        {[wear] {
             // A wear of 35 is 25 past the turning point of 10, hence the -25%.
             game::GunWearLook::Apply(35, wear, nullptr);
             return wear->text;
         },
         "HEISS (-25%)"},
        {[this] {
             Save().IsFreePrizeDraw = true;
             Frame()->OpenPanel(static_cast<int>(UIPanelType::UIRotatePanel));
             RunFrames(2);
             auto* wheel =
                 dynamic_cast<game::UIRotatePanel*>(game::UIManager::Instance()->GetUI(UIPanelType::UIRotatePanel));
             return wheel ? wheel->_goldBar->text : std::string("<no wheel>");
         },
         "GRATIS"},
    };
    for (const auto& [shown, german] : cases)
        EXPECT_EQ(shown(), german);
}

}  // namespace
