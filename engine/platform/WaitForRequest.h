#pragma once
#include "engine/core/Routine.h"
#include "engine/platform/HttpRequest.h"

namespace engine {

/// `co_await WaitForRequest(request)` inside a routine: resumes in the first frame in which the request is done.
/// The request advances only while PlatformServices (or the client's owner) pumps it.
/// Takes the request by reference and refuses a temporary one: GCC 12 destroys owning temporaries made inside a
/// co_await operand twice, so name the request first.
struct WaitForRequest : WaitUntil
{
    explicit WaitForRequest(const HttpRequestHandle& request)
        : WaitUntil(detail::OwnedCondition{}, [request] { return !request || request->IsDone(); })
    {}
    explicit WaitForRequest(HttpRequestHandle&& request) = delete;
};

}  // namespace engine
