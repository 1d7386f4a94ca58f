/*
 * Finds a response header by name; the headers are searched backwards, so among duplicates the
 * last one is returned.
 */
#include "engine/platform/HttpRequest.h"

#include <algorithm>
#include <cctype>

namespace engine {

std::optional<std::string> HttpRequest::GetResponseHeader(std::string_view name) const
{
    const auto sameName = [name](const HttpHeader& header) {
        return std::equal(header.name.begin(), header.name.end(), name.begin(), name.end(), [](char a, char b) {
            // tolower is undefined for negative values, so bytes above 127 go through unsigned
            // char first.
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
    };
    const auto found = std::find_if(responseHeaders.rbegin(), responseHeaders.rend(), sameName);
    if (found == responseHeaders.rend()) return std::nullopt;
    return found->value;
}

}  // namespace engine
