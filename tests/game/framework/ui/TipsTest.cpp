/*
 * Checks the short-lived tip panels, the localised text component and the waiting spinner, by
 * stepping frames and reading positions, colours and strings. The fixture registers hand-built
 * templates under the paths the UI manager looks up, and Show pushes one as a tip and returns its
 * panel. What a tip says or where it appears is passed through static fields of its class, which a
 * test fills in before the push. Several tests show the same tip twice, because the panel is
 * reused and must start afresh with nothing left over from the earlier run.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/LightTipsPanel.h"
#include "game/framework/ui/PowerTipsPanel.h"
#include "game/framework/ui/TipsPanel.h"
#include "game/framework/ui/UIJuHuaPanel.h"
#include "game/framework/ui/UIManager.h"
#include "game/framework/ui/mTextAdd.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using game::UIPanelType;

namespace {
SceneObject* AddRect(SceneObject& parent, const char* name)
{
    SceneObject* child = SceneObject::Create(name);
    child->AddComponent<engine::RectTransform>()->SetParent(parent.GetTransform(), false);
    return child;
}

// A tip as its templates lay it out: a rectangle with a child image and a child text carrying an mTextAdd.
template <class Panel>
void RegisterTip(const char* kind)
{
    // The path has to end in the panel kind's name, because a push looks its template up under
    // that path.
    engine::TemplateRegistry::Register(std::string("Prefabs/UI/Panel/") + kind, [](SceneObject& root) {
        root.AddComponent<engine::RectTransform>();
        auto* panel = root.AddComponent<Panel>();
        // The names Image and Text matter: ImageAlpha and TextOf find these children by name.
        AddRect(root, "Image")->AddComponent<engine::Image>();
        SceneObject* text = AddRect(root, "Text");
        text->AddComponent<engine::Text>();
        text->AddComponent<game::mTextAdd>();
        // The requires checks let one template serve all three panels. A reference is wired only
        // if the panel type has that member; otherwise the branch is discarded at compile time.
        if constexpr (requires { panel->tipsText; }) panel->tipsText = text;
        if constexpr (requires { panel->tipsImg; }) {
            SceneObject* highlight = AddRect(root, "TipsImg");
            // Starts hidden, so the first blink is a change from off to on and gets counted.
            highlight->SetActive(false);
            panel->tipsImg = highlight;
        }
    });
}

class Tips : public testing_support::EngineFixture
{
protected:
    Tips()
    {
        RegisterTip<game::TipsPanel>("TipsPanel");
        RegisterTip<game::PowerTipsPanel>("PowerTipsPanel");
        RegisterTip<game::LightTipsPanel>("LightTipsPanel");
        SceneObject* canvas = SceneObject::Create("UICanvas");
        SceneObject::Create("StackPanel")->GetTransform()->SetParent(canvas->GetTransform());
        game::MediumManager::Instance();
        RunFrames(1);  // the facade reads its tables before its first frame
    }

    // Static inputs such as tipsStr and tipsPower must be set first, since the text is already
    // final when this returns. The cast is unchecked, so the kind has to name the same class as
    // Panel.
    template <class Panel>
    Panel* Show(UIPanelType kind)
    {
        game::UIManager::Instance()->PushTips(kind, nullptr, false);
        return static_cast<Panel*>(game::UIManager::Instance()->GetUI(kind));
    }
    static float LayoutY(engine::Component* panel)
    {
        return static_cast<engine::RectTransform*>(panel->GetTransform())->GetAnchoredPosition3D().y;
    }
    static engine::Text* TextOf(engine::Component* panel)
    {
        return panel->GetTransform()->Find("Text")->GetSceneObject()->GetComponent<engine::Text>();
    }
    static float ImageAlpha(engine::Component* panel)
    {
        return panel->GetTransform()->Find("Image")->GetSceneObject()->GetComponent<engine::Image>()->color.a;
    }
};
}  // namespace

// The toast starts at y -750, rests at -500 about a second in, then fades while rising to -450. By
// 1.57 s it is transparent and scaled to zero. All of this runs with the time scale at 0, so it
// cannot depend on scaled time.
TEST_F(Tips, ToastSlidesInFadesAndSlidesOutOnRealTime)
{
    game::TipsPanel::tipsStr = "1157";
    engine::Time::SetTimeScale(0.0f);  // a paused battle still shows its tips
    auto* tip = Show<game::TipsPanel>(UIPanelType::TipsPanel);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(TextOf(tip)->text, "Not enough money");
    RunFrames(1, 0.02f);
    EXPECT_GT(LayoutY(tip), -750.0f);
    RunFor(1.0f, 0.02f);
    EXPECT_NEAR(LayoutY(tip), -500.0f, 0.01f);
    RunFor(0.25f, 0.02f);
    EXPECT_LT(ImageAlpha(tip), 1.0f);
    EXPECT_LT(TextOf(tip)->color.a, 1.0f);
    RunFor(0.3f, 0.02f);
    EXPECT_NEAR(LayoutY(tip), -450.0f, 0.01f);
    EXPECT_FLOAT_EQ(TextOf(tip)->color.a, 0.0f);
    EXPECT_EQ(tip->GetTransform()->GetLocalScale(), Vector3::Zero());
    // The time scale belongs to the engine clock and not to the tip, so it is put back for
    // whatever runs next.
    engine::Time::SetTimeScale(1.0f);
}

// The second push comes 1.2 s in, during the fade, and has to undo it at once: full alpha, full
// scale and the new text are expected before another frame runs. The checks go through the first
// pointer, as both pushes use the same panel.
TEST_F(Tips, ASecondToastCutsTheFirstShortAndRestartsFromTheBottom)
{
    game::TipsPanel::tipsStr = "1157";
    auto* tip = Show<game::TipsPanel>(UIPanelType::TipsPanel);
    RunFor(1.2f, 0.02f);  // fading out
    ASSERT_LT(ImageAlpha(tip), 1.0f);

    game::TipsPanel::tipsStr = "1154";
    Show<game::TipsPanel>(UIPanelType::TipsPanel);
    EXPECT_EQ(TextOf(tip)->text, "Not enough gold bars");
    EXPECT_FLOAT_EQ(ImageAlpha(tip), 1.0f);
    EXPECT_EQ(tip->GetTransform()->GetLocalScale(), Vector3::One());
    // A tween left running from the first toast would go on moving or fading the panel underneath
    // the second one.
    EXPECT_FALSE(tip->twc1.IsActive());
    EXPECT_FALSE(tip->twc3.IsActive());
    RunFrames(1, 0.02f);
    EXPECT_LT(LayoutY(tip), -700.0f);  // from -750 again, not on from where the first had got to
    RunFor(1.1f, 0.02f);
    EXPECT_NEAR(LayoutY(tip), -500.0f, 1.0f);
}

// Only a change above zero rises. Zero takes the downward path to -300 like a loss, and its text
// carries no sign.
TEST_F(Tips, PowerChangeRisesForAGainAndSinksOtherwise)
{
    struct Case
    {
        int change;
        const char* text;
        float endY;
    };
    for (const Case& c : {Case{5, "Power +5", 300.0f}, Case{-5, "Power -5", -300.0f}, Case{0, "Power 0", -300.0f}}) {
        SCOPED_TRACE(c.text);
        game::PowerTipsPanel::tipsPower = c.change;
        auto* tip = Show<game::PowerTipsPanel>(UIPanelType::PowerTipsPanel);
        EXPECT_EQ(TextOf(tip)->text, c.text);
        // From the second case on, the panel comes in fully faded from the case before, so an
        // alpha of 1 here shows that the push resets it.
        EXPECT_FLOAT_EQ(ImageAlpha(tip), 1.0f);
        RunFor(1.05f, 0.02f);
        EXPECT_NEAR(LayoutY(tip), c.endY, 0.01f);
        EXPECT_FLOAT_EQ(ImageAlpha(tip), 0.0f);
        // Not on the stack: the close at the end leaves it there, faded.
        EXPECT_TRUE(tip->GetSceneObject()->IsActiveSelf());
    }
}

// The first run is cut after two of its four blinks. Exactly four more are expected afterwards, so
// the two outstanding ones must not be added to the new run.
TEST_F(Tips, HighlightBlinksFourTimesAndRestartsWhenShownAgain)
{
    game::LightTipsPanel::ShowPosition = Vector3{10.0f, 20.0f, 0.0f};
    game::LightTipsPanel::sizeDelta = Vector2{120.0f, 40.0f};
    auto* tip = Show<game::LightTipsPanel>(UIPanelType::LightTipsPanel);
    SceneObject* highlight = tip->tipsImg.Get();
    int blinks = 0;
    bool wasShown = false;
    for (int frame = 0; frame < 45; ++frame) {  // 0.9 s, ending between two blinks
        RunFrames(1, 0.02f);
        // Counts changes from hidden to shown, so a blink lasting several frames counts once.
        if (highlight->IsActiveSelf() && !wasShown) ++blinks;
        wasShown = highlight->IsActiveSelf();
    }
    EXPECT_EQ(highlight->GetTransform()->GetPosition(), (Vector3{10.0f, 20.0f, 0.0f}));
    EXPECT_EQ(static_cast<engine::RectTransform*>(highlight->GetTransform())->GetSizeDelta(), (Vector2{120.0f, 40.0f}));
    EXPECT_EQ(blinks, 2);

    // Shown again mid-way: four fresh blinks at the new place.
    game::LightTipsPanel::ShowPosition = Vector3{-5.0f, 0.0f, 0.0f};
    Show<game::LightTipsPanel>(UIPanelType::LightTipsPanel);
    blinks = 0;
    // Starts from the present state, so a highlight that is already on is not mistaken for a new
    // blink.
    wasShown = highlight->IsActiveSelf();
    for (int frame = 0; frame < 150; ++frame) {  // 3 s
        RunFrames(1, 0.02f);
        if (highlight->IsActiveSelf() && !wasShown) ++blinks;
        wasShown = highlight->IsActiveSelf();
    }
    EXPECT_EQ(blinks, 4);
    EXPECT_FALSE(highlight->IsActiveSelf());
    EXPECT_EQ(highlight->GetTransform()->GetPosition(), (Vector3{-5.0f, 0.0f, 0.0f}));
}

// Runs one label through several languages in turn. The case after Russian expects the label's own
// font again, so the switch to Arial has to be undone, and the unknown language 99 falls back to
// the English text.
TEST_F(Tips, LocalisedTextFollowsTheLanguageAndSwitchesFontForRussian)
{
    SceneObject* label = AddRect(*SceneObject::Create("Root"), "Label");
    auto* field = label->AddComponent<engine::Text>();
    const auto* ownFont = &engine::Text::GetFont("DejaVu Sans");
    // Set before mTextAdd is added, so that this is the font the component finds on the label. The
    // checks compare addresses, which relies on GetFont returning the same object for the same
    // name.
    field->font = ownFont;
    auto* text = label->AddComponent<game::mTextAdd>();

    struct Case
    {
        int language;
        const char* text;
        bool arial;
    };
    for (const Case& c : {Case{10, "Power!", false}, Case{15, "Stärke!", false}, Case{30, "Сила!", true},
                          Case{40, "战力!", false}, Case{99, "Power!", false}}) {
        SCOPED_TRACE(c.language);
        game::SaveData::Instance().SystemData.Language = c.language;
        text->SetValue("1152", "!");
        EXPECT_EQ(field->text, c.text);
        EXPECT_EQ(field->font, c.arial ? &engine::Text::GetFont("Arial.ttf") : ownFont);
    }
    // A key the table lacks shows the suffix alone; re-enabling refreshes.
    text->SetValue("no-such-key", " x");
    EXPECT_EQ(field->text, " x");
    game::SaveData::Instance().SystemData.Language = 10;
    // Only the key changes here, without SetValue. The result "Power x" shows that the suffix of
    // the last SetValue is kept and reused when the component is enabled again.
    text->m_key = "1152";
    text->SetEnabled(false);
    text->SetEnabled(true);
    EXPECT_EQ(field->text, "Power x");
}

// A translation too long for its field at the field's size is drawn smaller rather than cut or broken.
TEST_F(Tips, LocalisedTextShrinksToItsField)
{
    SceneObject* root = SceneObject::Create("Root");
    // Both fields share height and font size, so their width alone decides whether the text must
    // shrink.
    const auto field = [&](const char* name, float width) {
        SceneObject* label = AddRect(*root, name);
        static_cast<engine::RectTransform*>(label->GetTransform())->SetSizeDelta({width, 60.0f});
        auto* text = label->AddComponent<engine::Text>();
        text->fontSize = 40;
        return text;
    };
    engine::Text* wide = field("Wide", 1000.0f);
    engine::Text* narrow = field("Narrow", 90.0f);
    game::SaveData::Instance().SystemData.Language = 15;
    for (engine::Text* text : {wide, narrow})
        text->GetSceneObject()->AddComponent<game::mTextAdd>()->SetValue("1152", "");
    // The strings were already written by SetValue, so going back to English does not alter the
    // two labels measured below.
    game::SaveData::Instance().SystemData.Language = 10;

    // The wide field shows that shrinking happens only when needed. The narrow one must end below
    // 40 with the word whole, neither cut off nor split across lines.
    EXPECT_EQ(wide->GetTextMesh().fontSize, 40);
    const engine::text::TextMesh& shrunk = narrow->GetTextMesh();
    EXPECT_LT(shrunk.fontSize, 40);
    EXPECT_FALSE(shrunk.truncated || shrunk.wordSplit) << narrow->text;
}

// The spinner is pushed as a panel and not as a tip, so it sits on the stack and its own removal
// shows in GetTopPanel.
TEST_F(Tips, SpinnerTurnsEachFrameAndPopsItselfAfterSixSeconds)
{
    engine::TemplateRegistry::Register("Prefabs/UI/Panel/UIJuHuaPanel", [](SceneObject& root) {
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<game::UIJuHuaPanel>()->JuHua = AddRect(root, "JuHua");
    });
    game::UIManager::Instance()->PushPanel(UIPanelType::UIJuHuaPanel);
    auto* spinner = static_cast<game::UIJuHuaPanel*>(game::UIManager::Instance()->GetUI(UIPanelType::UIJuHuaPanel));
    ASSERT_NE(spinner, nullptr);
    RunFrames(10, 0.05f);
    // 340 is -20 degrees wrapped into 0 to 360, that is two degrees a frame over ten frames.
    EXPECT_NEAR(spinner->JuHua->GetTransform()->GetLocalEulerAngles().z, 340.0f, 0.1f);
    // Brings the total to 5.5 s, still short of the limit; the 0.6 s further down makes it 6.1 s.
    RunFor(5.0f, 0.05f);
    EXPECT_EQ(game::UIManager::Instance()->GetTopPanel(), std::optional<std::string>("UIJuHuaPanel(Clone)"));
    RunFor(0.6f, 0.05f);
    EXPECT_EQ(game::UIManager::Instance()->GetTopPanel(), std::nullopt);
}
