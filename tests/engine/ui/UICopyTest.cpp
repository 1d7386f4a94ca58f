/*
 * Checks what happens when an object tree is copied: values are duplicated, references inside the
 * tree point into the copy, and references to outside objects stay as they were. Two fixtures
 * register a template, instantiate it once as the original and let the tests copy that instance.
 * The first covers a shop-like row and toggles, the second a scroll panel with a list, a scrollbar
 * and a dropdown. Most tests then act on one side and check that the other did not react. Copies
 * in a layout group need a rebuild before their positions are read.
 */
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingListItem.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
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
        // The group only positions its children here, so the rows keep their own height of 60 and
        // repeat every 60 + 4 = 64 units.
        layout->childControlHeight = false;
        // Must exist before the template runs, because the builder reads this member when a row is
        // instantiated.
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
            // The listener captures Ref values instead of raw pointers. In a copied row, the first
            // must lead to that row's own label, while the second still leads to the one shared
            // banner.
            const Ref<Text> own(label);
            const Ref<Text> outer(banner);
            button->onClick.AddListener([own, outer] {
                own->text += "!";
                outer->text += "+";
            });
        });
        // This first row is itself an instance of the template, so the tests copy a live object
        // and not the template.
        first = engine::Instantiate("Prefabs/Test/Row", list->GetTransform());
    }

    // The lookup goes by child name and its result is used unchecked, so the names must match
    // those the template gives.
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
    // Added to a live row, unlike the listener from the template, so copies must not carry it
    // over.
    ButtonOf(first)->onClick.AddListener([&runtimeClicks] { ++runtimeClicks; });
    // Changed after the row was built: copies must show the current text and not the template's
    // "Gun".
    LabelOf(first)->text = "Rifle";
    std::vector<SceneObject*> rows;
    for (int i = 0; i < 100; ++i)
        rows.push_back(engine::Instantiate(first, list->GetTransform()));
    // One rebuild after all the copies exist places the whole column at once.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*RectOf(list));

    for (int i = 0; i < 100; ++i) {
        SceneObject* row = rows[std::size_t(i)];
        ASSERT_NE(row, nullptr);
        // The original already carries one "(Clone)" from its template, and copying it adds
        // another.
        EXPECT_EQ(row->GetName(), "Row(Clone)(Clone)");
        // The original sits at index 0, so the copies follow from 1 in the order they were made.
        EXPECT_EQ(row->GetTransform()->GetSiblingIndex(), i + 1);
        EXPECT_EQ(RectOf(row)->GetSizeDelta(), engine::Vector2(400, 60));
        // The first copy starts 64 units down and its centre is another 30 lower, so its y is -94.
        EXPECT_NEAR(RectOf(row)->GetAnchoredPosition().y, -(i + 1) * 64.0f - 30.0f, 0.01f);
        auto* background = row->GetComponent<Image>();
        EXPECT_EQ(background->color, engine::Color(0.2f, 0.3f, 0.4f, 1));
        EXPECT_EQ(background->type, Image::Type::Sliced);
        EXPECT_EQ(LabelOf(row)->text, "Rifle");
        EXPECT_EQ(LabelOf(row)->fontSize, 30);
        Button* button = ButtonOf(row);
        // The graphic belongs to the same button in the copy. A reference still leading to the
        // original would tint the wrong row.
        EXPECT_EQ(button->targetGraphic.Get(), button->GetSceneObject()->GetComponent<Image>());
        // Only the designer's listener is copied.
        EXPECT_EQ(button->onClick.GetListenerCount(), 1);
    }
    // Pressing one copy must change its own label and the shared banner, and leave its neighbour,
    // the original and the runtime counter untouched.
    ButtonOf(rows[41])->Press();
    EXPECT_EQ(LabelOf(rows[41])->text, "Rifle!");
    EXPECT_EQ(LabelOf(rows[40])->text, "Rifle");
    EXPECT_EQ(LabelOf(first)->text, "Rifle");
    EXPECT_EQ(banner->text, "+");
    EXPECT_EQ(runtimeClicks, 0);

    // The original still has both listeners: its label gets the mark and the counter goes up.
    ButtonOf(first)->Press();
    EXPECT_EQ(LabelOf(first)->text, "Rifle!");
    EXPECT_EQ(runtimeClicks, 1);
}

TEST_F(UICopyTest, ACopiedRowDrawsAndAnswersThePointerOnItsOwn)
{
    SceneObject* copy = engine::Instantiate(first, list->GetTransform());
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*RectOf(list));
    // The copy's text is changed after copying, so the original keeping "Gun" shows that the two
    // labels share no state.
    LabelOf(copy)->text = "Pistol";
    EXPECT_FALSE(LabelOf(copy)->GetTextMesh().quads.empty());
    EXPECT_EQ(LabelOf(first)->text, "Gun");
    EXPECT_NE(LabelOf(copy)->GetMeshes().size(), 0u);
    const auto firstCorners = RectOf(first)->GetWorldCorners();
    const auto copyCorners = RectOf(copy)->GetWorldCorners();
    // World y grows upwards, so the original lies one row step of 64 above its copy.
    EXPECT_NEAR(firstCorners[0].y - copyCorners[0].y, 64.0f, 0.01f);
}

TEST_F(UICopyTest, CopiedTogglesJoinTheGroupOutsideTheCopy)
{
    // The group sits on the list, outside the toggle being copied, so the copy must keep the same
    // group instead of getting its own.
    auto* group = list->AddComponent<engine::ToggleGroup>();
    auto* toggle = MakeRect(list, "Choice")->GetSceneObject()->AddComponent<engine::Toggle>();
    toggle->SetGroup(group);
    toggle->SetIsOn(true);
    // Copying a component copies its whole object and returns the matching component of the copy.
    auto* copy = engine::Instantiate(toggle, list->GetTransform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetGroup(), group);
    // Switched off first so that the next call is a real change. If the copy has truly joined the
    // group, turning it on must turn the original off and leave one active toggle.
    copy->SetIsOn(false);
    copy->SetIsOn(true);
    EXPECT_FALSE(toggle->GetIsOn());
    EXPECT_EQ(group->ActiveToggles().size(), 1u);
}

namespace {

// A scrolling panel as a template builds it: a recycling list of rows on a scroll rect with a vertical scrollbar,
// and a dropdown beside it.
class ScrollPanelCopyTest : public testing_support::EngineFixture
{
protected:
    void SetUp() override
    {
        canvas = ui_test::MakeCanvas();
        engine::TemplateRegistry::Register("Prefabs/Test/ScrollPanel", [](SceneObject& root) {
            root.AddComponent<engine::RectTransform>()->SetSizeDelta({600, 1000});
            auto* scroll = root.AddComponent<engine::ScrollRect>();
            scroll->horizontal = false;
            scroll->content = MakeRect(&root, "Content", {600, 0});
            auto* bar = MakeRect(&root, "Scrollbar", {20, 1000})->GetSceneObject()->AddComponent<engine::Scrollbar>();
            // The link between scroll rect and scrollbar runs between two objects of the same
            // tree, so a copy has to redirect it to its own bar.
            scroll->SetVerticalScrollbar(bar);
            auto* list = root.AddComponent<engine::RecyclingListView>();
            list->itemTemplates.push_back({"Row", "", [](SceneObject& row) {
                                               row.AddComponent<engine::RectTransform>()->SetSizeDelta({600, 100});
                                               row.AddComponent<Image>();
                                           }});
            auto* dropdown = MakeRect(&root, "Sort", {200, 60})->GetSceneObject()->AddComponent<engine::Dropdown>();
            // The caption is a grandchild of the panel, which tests redirection one level deeper.
            dropdown->captionText =
                MakeRect(dropdown->GetSceneObject(), "Label")->GetSceneObject()->AddComponent<Text>();
            dropdown->AddOptions({"Damage", "Rate", "Range"});
        });
        original = engine::Instantiate("Prefabs/Test/ScrollPanel", canvas->GetTransform());
    }

    // Returning null past the last row marks the end. The views themselves are enough here, since
    // these tests count them and do not look at their contents.
    static engine::RecyclingListView::ItemProvider Rows(int count)
    {
        return [count](engine::RecyclingListView& view, int index) -> engine::RecyclingListItem* {
            return index < count ? view.NewListViewItem("Row") : nullptr;
        };
    }
    // Accepts a path as well as a name, as "Sort/Label" shows, and expects the part to exist.
    static SceneObject* Part(SceneObject* panel, const char* name)
    {
        return panel->GetTransform()->Find(name)->GetSceneObject();
    }
    // Counts only children that are list items and active, so views waiting for reuse do not add
    // to the number.
    static int ActiveViews(SceneObject* panel)
    {
        int views = 0;
        engine::Transform* content = Part(panel, "Content")->GetTransform();
        for (int i = 0; i < content->GetChildCount(); ++i) {
            SceneObject* child = content->GetChild(i)->GetSceneObject();
            if (child->GetComponent<engine::RecyclingListItem>() && child->IsActiveSelf()) ++views;
        }
        return views;
    }

    SceneObject* canvas = nullptr;
    SceneObject* original = nullptr;
};

}  // namespace

TEST_F(ScrollPanelCopyTest, ACopiedScrollPanelScrollsListsAndOpensOnItsOwn)
{
    auto* list = original->GetComponent<engine::RecyclingListView>();
    // The list is filled and the dropdown changed before copying, so the copy starts from a panel
    // in use, with row views already under its content.
    list->InitListView(50, Rows(50));
    original->GetTransform()->Find("Sort")->GetSceneObject()->GetComponent<engine::Dropdown>()->SetValue(1);
    RunFrames(1);
    const int originalViews = ActiveViews(original);
    // A count of zero would let the comparisons further down pass without showing anything.
    ASSERT_GT(originalViews, 0);

    SceneObject* copy = engine::Instantiate(original, canvas->GetTransform());
    ASSERT_NE(copy, nullptr);
    auto* scroll = copy->GetComponent<engine::ScrollRect>();
    EXPECT_EQ(scroll->content.Get(), RectOf(Part(copy, "Content")));
    auto* bar = Part(copy, "Scrollbar")->GetComponent<engine::Scrollbar>();
    EXPECT_EQ(scroll->GetVerticalScrollbar().Get(), bar);

    // The views the copy brought belong to no pool: they go, and the copy fills itself once initialised.
    auto* copyList = copy->GetComponent<engine::RecyclingListView>();
    // The brought views are checked after a frame has passed. The created count of 0 shows that
    // the new list did not adopt them either.
    RunFrames(1);
    EXPECT_EQ(ActiveViews(copy), 0);
    EXPECT_EQ(copyList->GetCreatedItemCount(), 0);
    // The provider is handed over again, since the copy stays empty until it is initialised.
    // Having the same size, it must then show as many rows as the original.
    copyList->InitListView(50, Rows(50));
    RunFrames(1);
    EXPECT_EQ(ActiveViews(copy), originalViews);
    EXPECT_EQ(ActiveViews(original), originalViews);

    // The copied scrollbar drives the copy only.
    bar->SetValue(0.0f);
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 0.0f, 1e-3f);
    // The original was never scrolled, so it must still be at the top, where the normalized
    // position is 1.
    EXPECT_NEAR(original->GetComponent<engine::ScrollRect>()->GetVerticalNormalizedPosition(), 1.0f, 1e-3f);

    auto* dropdown = Part(copy, "Sort")->GetComponent<engine::Dropdown>();
    // The value was chosen on the original before copying, while the options came from the
    // template, and both must arrive in the copy.
    EXPECT_EQ(dropdown->GetValue(), 1);
    EXPECT_EQ(dropdown->options.size(), 3u);
    EXPECT_EQ(dropdown->captionText.Get(), Part(copy, "Sort/Label")->GetComponent<Text>());
    // Opening creates one item per option, and must work from the copy's own parts while the
    // original stays closed.
    dropdown->Show();
    EXPECT_TRUE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->GetItems().size(), 3u);
    EXPECT_FALSE(Part(original, "Sort")->GetComponent<engine::Dropdown>()->IsExpanded());
}
