/*
 * Checks the desktop store's purchase flow: Purchase records a request and a later Pump delivers
 * the outcome, chosen by the flag given to the constructor. One purchase can be open at a time,
 * and callbacks may start another.
 */
#include "engine/platform/DesktopStore.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {
using engine::DesktopStore;
using engine::PurchaseOutcome;

TEST(DesktopStore, AnswersOnceOnTheNextPumpAsItsSettingSays)
{
    for (const bool succeeds : {true, false}) {
        DesktopStore store(succeeds);
        std::vector<PurchaseOutcome> answers;
        store.Purchase("shop_9", [&](PurchaseOutcome outcome) { answers.push_back(outcome); });
        EXPECT_TRUE(answers.empty());  // never inside the call
        EXPECT_TRUE(store.IsPurchasing());
        store.Pump();
        // The second pump would expose an outcome delivered twice.
        store.Pump();
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0], succeeds ? PurchaseOutcome::Purchased : PurchaseOutcome::Cancelled);
        EXPECT_FALSE(store.IsPurchasing());
    }
}

TEST(DesktopStore, APurchaseAskedWhileAnotherIsOpenFails)
{
    DesktopStore store(true);
    std::optional<PurchaseOutcome> first;
    std::optional<PurchaseOutcome> second;
    store.Purchase("shop_9", [&](PurchaseOutcome outcome) { first = outcome; });
    // The refused purchase gets its own Failed answer and does not disturb the open one.
    store.Purchase("shop_10", [&](PurchaseOutcome outcome) { second = outcome; });
    store.Pump();
    EXPECT_EQ(first, PurchaseOutcome::Purchased);
    EXPECT_EQ(second, PurchaseOutcome::Failed);
}

TEST(DesktopStore, APurchaseAskedFromAnAnswerWaitsForTheNextPump)
{
    DesktopStore store(true);
    int answers = 0;
    store.Purchase("shop_9", [&](PurchaseOutcome) {
        ++answers;
        // The first purchase must already be closed when its callback runs, or this one would fail
        // as a second open purchase.
        store.Purchase("shop_10", [&](PurchaseOutcome outcome) {
            ++answers;
            EXPECT_EQ(outcome, PurchaseOutcome::Purchased);
        });
    });
    store.Pump();
    EXPECT_EQ(answers, 1);
    store.Pump();
    EXPECT_EQ(answers, 2);
}

}  // namespace
