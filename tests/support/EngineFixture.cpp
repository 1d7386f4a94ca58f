#include "tests/support/EngineFixture.h"

#include "engine/core/Random.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Reachability.h"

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
    // Saves and preferences go to this test's own folder; the network reads as up unless a test says otherwise.
    engine::DataPaths::SetPersistentDataPath(dataDir);
    engine::PlayerPrefs::ResetCurrent();
    engine::Reachability::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
}

void EngineFixture::Restart()
{
    engine.reset();
    engine::PlayerPrefs::ResetCurrent();
    engine = std::make_unique<engine::Engine>(std::make_unique<engine::ManualFrameClock>());
}

EngineFixture::~EngineFixture()
{
    engine.reset();
    engine::Reachability::SetOverride(std::nullopt);
    engine::PlayerPrefs::ResetCurrent();
    engine::DataPaths::Reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
}

}  // namespace testing_support
