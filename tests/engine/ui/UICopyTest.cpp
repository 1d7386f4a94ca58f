#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UITestSupport.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Button;
using engine::Image;
using engine::Ref;
using engine::SceneObject;
using engine::Text;
using ui_test::MakeRect;
using ui_test::RectOf;

namespace {

class UICopyTest : public testing_support::EngineFixture
{
protected:
    void SetUp() override
    {
        canvas = ui_test::MakeCanvas();
        list = MakeRect(canvas, "List", {400, 1000})->GetSceneObject();
        auto* layout = list->AddComponent<engine::VerticalLayoutGroup>();
        layout->spacing = 4;
        layout->childForceExpandHeight = false;
        layout->childControlHeight = false;
        banner = MakeRect(canvas, "Banner")->GetSceneObject()->AddComponent<Text>();
        // The row is built as a template would build it: its designer listener reaches the row's own label and an
        // object outside the row.
        engine::TemplateRegistry::Register("Prefabs/Test/Row", [this](SceneObject& row) {
            auto* rect = row.AddComponent<engine::RectTransform>();
            rect->SetSizeDelta({400, 60});
            auto* background = row.AddComponent<Image>();
            background->color = engine::Color(0.2f, 0.3f, 0.4f, 1);
            background->type = Image::Type::Sliced;
            auto* label = MakeRect(&row, "Label", {300, 40})->GetSceneObject()->AddComponent<Text>();
            label->text = "Gun";
            label->fontSize = 30;
            auto* button = MakeRect(&row, "Buy", {80, 40})->GetSceneObject()->AddComponent<Button>();
            button->GetSceneObject()->AddComponent<Image>();
            button->targetGraphic = button->GetSceneObject()->GetComponent<Image>();
            const Ref<Text> own(label);
            const Ref<Text> outer(banner);
            button->onClick.AddListener([own, outer] {
                own->text += "!";
                outer->text += "+";
            });
        });
        first = engine::Instantiate("Prefabs/Test/Row", list->GetTransform());
    }

    static Text* LabelOf(SceneObject* row)
    {
        return row->GetTransform()->Find("Label")->GetSceneObject()->GetComponent<Text>();
    }
    static Button* ButtonOf(SceneObject* row)
    {
        return row->GetTransform()->Find("Buy")->GetSceneObject()->GetComponent<Button>();
    }

    SceneObject* canvas = nullptr;
    SceneObject* list = nullptr;
    Text* banner = nullptr;
    SceneObject* first = nullptr;
};

}  // namespace

TEST_F(UICopyTest, APanelRowCopiedAHundredTimesKeepsValuesListenersAndItsOwnReferences)
{
    int runtimeClicks = 0;
    ButtonOf(first)->onClick.AddListener([&runtimeClicks] { ++runtimeClicks; });
    LabelOf(first)->text = "Rifle";
    std::vector<SceneObject*> rows;
    for (int i = 0; i < 100; ++i)
        rows.push_back(engine::Instantiate(first, list->GetTransform()));
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*RectOf(list));

    for (int i = 0; i < 100; ++i) {
        SceneObject* row = rows[std::size_t(i)];
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetName(), "Row(Clone)(Clone)");
        EXPECT_EQ(row->GetTransform()->GetSiblingIndex(), i + 1);
        EXPECT_EQ(RectOf(row)->GetSizeDelta(), engine::Vector2(400, 60));
        EXPECT_NEAR(RectOf(row)->GetAnchoredPosition().y, -(i + 1) * 64.0f - 30.0f, 0.01f);
        auto* background = row->GetComponent<Image>();
        EXPECT_EQ(background->color, engine::Color(0.2f, 0.3f, 0.4f, 1));
        EXPECT_EQ(background->type, Image::Type::Sliced);
        EXPECT_EQ(LabelOf(row)->text, "Rifle");
        EXPECT_EQ(LabelOf(row)->fontSize, 30);
        Button* button = ButtonOf(row);
        EXPECT_EQ(button->targetGraphic.Get(), button->GetSceneObject()->GetComponent<Image>());
        // Only the designer's listener is copied.
        EXPECT_EQ(button->onClick.GetListenerCount(), 1);
    }
    ButtonOf(rows[41])->Press();
    EXPECT_EQ(LabelOf(rows[41])->text, "Rifle!");
    EXPECT_EQ(LabelOf(rows[40])->text, "Rifle");
    EXPECT_EQ(LabelOf(first)->text, "Rifle");
    EXPECT_EQ(banner->text, "+");
    EXPECT_EQ(runtimeClicks, 0);

    ButtonOf(first)->Press();
    EXPECT_EQ(LabelOf(first)->text, "Rifle!");
    EXPECT_EQ(runtimeClicks, 1);
}

TEST_F(UICopyTest, ACopiedRowDrawsAndAnswersThePointerOnItsOwn)
{
    SceneObject* copy = engine::Instantiate(first, list->GetTransform());
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*RectOf(list));
    LabelOf(copy)->text = "Pistol";
    EXPECT_FALSE(LabelOf(copy)->GetTextMesh().quads.empty());
    EXPECT_EQ(LabelOf(first)->text, "Gun");
    EXPECT_NE(LabelOf(copy)->GetMeshes().size(), 0u);
    const auto firstCorners = RectOf(first)->GetWorldCorners();
    const auto copyCorners = RectOf(copy)->GetWorldCorners();
    EXPECT_NEAR(firstCorners[0].y - copyCorners[0].y, 64.0f, 0.01f);
}

TEST_F(UICopyTest, CopiedTogglesJoinTheGroupOutsideTheCopy)
{
    auto* group = list->AddComponent<engine::ToggleGroup>();
    auto* toggle = MakeRect(list, "Choice")->GetSceneObject()->AddComponent<engine::Toggle>();
    toggle->SetGroup(group);
    toggle->SetIsOn(true);
    auto* copy = engine::Instantiate(toggle, list->GetTransform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetGroup(), group);
    copy->SetIsOn(false);
    copy->SetIsOn(true);
    EXPECT_FALSE(toggle->GetIsOn());
    EXPECT_EQ(group->ActiveToggles().size(), 1u);
}
