#include "tests/support/EngineFixture.h"

#include "engine/core/Random.h"

#include <atomic>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace testing_support {
namespace {
std::filesystem::path MakeDataDir()
{
    static std::atomic<int> counter{0};
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
    for (char& c : name)
        if (c == '/') c = '_';
    auto dir = std::filesystem::temp_directory_path() / "steelhorde-tests" /
               (std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + name);
    std::filesystem::create_directories(dir);
    return dir;
}
}  // namespace

EngineFixture::EngineFixture()
    : dataDir(MakeDataDir()), engine(std::make_unique<engine::Engine>(std::make_unique<engine::ManualFrameClock>()))
{
    ::setenv("SH_AUDIO", "null", 0);  // tests never open a sound card (the audio system is made on first use)
    engine::Random::InitState(12345);
}

EngineFixture::~EngineFixture()
{
    engine.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
}

}  // namespace testing_support
