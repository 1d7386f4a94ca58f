#pragma once
#include <string>

namespace testing_support {

// Window tests need an X display. Without one, a suite's launcher test runs its window tests again in a child
// process under xvfb-run with Mesa's software GL.
bool HasDisplay();
bool OnPath(const std::string& program);
// True inside that child process.
bool UnderVirtualDisplay();
// Runs this test program's tests matching `filter` under a virtual display; the child's exit code.
int RunUnderVirtualDisplay(const std::string& filter);

}  // namespace testing_support
