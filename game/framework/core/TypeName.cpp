/*
 * Makes readable type names from runtime type information through the C++ ABI's demangler. The
 * short form is cut from the full one, so both fall back to the raw name when demangling fails.
 */
#include "game/framework/core/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace game {

std::string FullTypeName(const std::type_info& type)
{
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string ShortTypeName(const std::type_info& type)
{
    std::string name = FullTypeName(type);
    // Strip namespaces, but not inside template arguments.
    const std::size_t angle = name.find('<');
    // Searches backwards from the first "<": in "game::CallBack<game::X>" it finds the "::" at 4,
    // giving "CallBack<game::X>".
    const std::size_t colons = name.rfind("::", angle == std::string::npos ? std::string::npos : angle);
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

}  // namespace game
