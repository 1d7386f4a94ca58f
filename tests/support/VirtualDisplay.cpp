#include "tests/support/VirtualDisplay.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace testing_support {

bool HasDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

bool OnPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    if (!path) return false;
    const std::string paths = path;
    for (std::size_t start = 0; start <= paths.size();) {
        const std::size_t end = std::min(paths.find(':', start), paths.size());
        if (std::filesystem::exists(std::filesystem::path(paths.substr(start, end - start)) / program)) return true;
        start = end + 1;
    }
    return false;
}

bool UnderVirtualDisplay() { return std::getenv("SH_RENDER_UNDER_XVFB") != nullptr; }

int RunUnderVirtualDisplay(const std::string& filter)
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // Leak checking stays with the headless tests: the GL driver and D-Bus are unloaded before a sanitizer's leak
    // report, so their own allocations can no longer be told apart from the game's there.
    const std::string command = "SH_RENDER_UNDER_XVFB=1 LIBGL_ALWAYS_SOFTWARE=1 LSAN_OPTIONS=detect_leaks=0 "
                                "xvfb-run -a -s '-screen 0 1024x768x24' '" +
                                self + "' --gtest_filter='" + filter + "' > /dev/null 2>&1";
    return std::system(command.c_str());
}

}  // namespace testing_support
