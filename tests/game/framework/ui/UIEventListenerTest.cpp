/*
 * Checks that an element has a single click listener and that its handlers behave like a list:
 * adding one twice makes it run twice, and clearing removes both.
 */
#include "game/framework/ui/UIEventListener.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventData.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {
struct ClickCounter
{
    int clicks = 0;
    engine::SceneObject* last = nullptr;
    void OnClick(engine::SceneObject* element)
    {
        ++clicks;
        last = element;
    }
};

class UIEventListenerTest : public testing_support::EngineFixture
{};
}  // namespace

TEST_F(UIEventListenerTest, OneListenerPerElementAndHandlersRunPerAdd)
{
    engine::SceneObject* button = engine::SceneObject::Create("StartButton");
    game::UIEventListener* listener = game::UIEventListener::GET(button);
    EXPECT_EQ(game::UIEventListener::GET(button), listener);

    ClickCounter counter;
    // Holds a pointer to counter, so counter has to outlive any click delivered through it.
    const game::UIEventListener::UIEventProxy handler(&counter, &ClickCounter::OnClick);
    listener->OnClick += handler;
    listener->OnClick += handler;
    engine::PointerEventData data(nullptr);
    listener->OnPointerClick(data);
    EXPECT_EQ(counter.clicks, 2);
    EXPECT_EQ(counter.last, button);
    // Both additions must go; if one stayed, the next click would raise the count to 3.
    listener->DesOnClickEvent();
    listener->OnPointerClick(data);
    EXPECT_EQ(counter.clicks, 2);
}
