#pragma once
#include "engine/core/Routine.h"
#include "engine/platform/HttpRequest.h"

namespace engine {

/// `co_await WaitForRequest(request)` inside a routine: resumes in the first frame in which the request is done.
/// The request advances only while PlatformServices (or the client's owner) pumps it.
struct WaitForRequest : WaitUntil
{
    explicit WaitForRequest(HttpRequestHandle request)
        : WaitUntil([request = std::move(request)] { return !request || request->IsDone(); })
    {}
};

}  // namespace engine
