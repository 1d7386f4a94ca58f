#pragma once
#include <functional>
#include <string>

namespace engine {

/// How a purchase in the platform's store ended.
enum class PurchaseOutcome
{
    Purchased,
    Failed,
    Cancelled,
};

/// The platform's in-app store: a purchase is asked for by product id and answered later, once.
class Store
{
public:
    virtual ~Store() = default;
    /// Starts buying the product; `done` runs once on the main thread inside a later Pump, never inside this call.
    /// A purchase asked while another is still open ends as Failed.
    virtual void Purchase(std::string productId, std::function<void(PurchaseOutcome)> done) = 0;
    /// A purchase has been asked for and not yet answered.
    virtual bool IsPurchasing() const = 0;
    virtual void Pump() = 0;
};

}  // namespace engine
