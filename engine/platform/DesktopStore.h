#pragma once
#include "engine/platform/Store.h"

#include <vector>

namespace engine {

class Settings;

/// The desktop stand-in for the store: no money changes hands. Every purchase ends on the next pump, as Purchased
/// only when the stand-in is told to succeed (the setting StorePurchaseSucceeds), else as Cancelled.
class DesktopStore final : public Store
{
public:
    explicit DesktopStore(bool succeeds) : succeeds(succeeds) {}
    static bool SucceedsFromSettings(const Settings& settings);

    void Purchase(std::string productId, std::function<void(PurchaseOutcome)> done) override;
    bool IsPurchasing() const override { return !open.empty(); }
    void Pump() override;

    void SetSucceeds(bool value) { succeeds = value; }

private:
    struct Open
    {
        std::string productId;
        std::function<void(PurchaseOutcome)> done;
        bool overlapping = false;  // asked while another was open
    };
    std::vector<Open> open;
    bool succeeds = false;
};

}  // namespace engine
