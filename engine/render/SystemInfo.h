#pragma once
#include <string>

namespace engine {

/// Facts about the machine.
class SystemInfo
{
public:
    static std::string GetGraphicsDeviceName();
};

}  // namespace engine
