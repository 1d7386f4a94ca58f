/*
 * Queues purchases and answers them all in the next Pump, in the order asked, without any payment.
 * The outcome depends on the succeeds flag at the time of the pump, except for overlapping
 * purchases, which fail.
 */
#include "engine/platform/DesktopStore.h"

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

#include <utility>

namespace engine {

bool DesktopStore::SucceedsFromSettings(const Settings& settings)
{
    return settings.GetBool("StorePurchaseSucceeds", false);
}

void DesktopStore::Purchase(std::string productId, std::function<void(PurchaseOutcome)> done)
{
    // Looked at before the push: of two purchases asked between pumps, the first follows the
    // setting and the second fails.
    const bool overlapping = !open.empty();
    open.push_back({std::move(productId), std::move(done), overlapping});
}

void DesktopStore::Pump()
{
    // Answers may ask for new purchases; those wait for the next pump.
    std::vector<Open> answered = std::move(open);
    // A moved-from vector has no promised content, so it is emptied explicitly before callbacks
    // can add to it.
    open.clear();
    for (Open& purchase : answered) {
        PurchaseOutcome outcome = succeeds ? PurchaseOutcome::Purchased : PurchaseOutcome::Cancelled;
        if (purchase.overlapping) outcome = PurchaseOutcome::Failed;
        Log::Info("Store: desktop stand-in, purchase of " + purchase.productId + " " +
                  (outcome == PurchaseOutcome::Purchased ? "succeeded"
                   : outcome == PurchaseOutcome::Failed  ? "failed (another purchase was open)"
                                                         : "cancelled (StorePurchaseSucceeds is off)"));
        if (purchase.done) purchase.done(outcome);
    }
}

}  // namespace engine
