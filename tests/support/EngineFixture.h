#pragma once
#include "engine/core/Engine.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace testing_support {

// A fresh headless engine per test: a manual clock, a temporary data folder, a captured log and a seeded random
// source. Frames run with exact deltas through RunFrames / RunFor / RunUntil.
class EngineFixture : public ::testing::Test
{
protected:
    EngineFixture();
    ~EngineFixture() override;

    engine::Engine& GetEngine() { return *engine; }
    void RunFrames(int count, float delta = 1.0f / 60.0f) { engine->RunFrames(count, delta); }
    void RunFor(float seconds, float delta = 1.0f / 60.0f) { engine->RunFor(seconds, delta); }
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 600, float delta = 1.0f / 60.0f)
    {
        return engine->RunUntil(condition, maxFrames, delta);
    }
    const std::filesystem::path& DataDir() const { return dataDir; }
    // Quits this run as the app does (the quit notification, then every object destroyed) and starts a fresh
    // engine on the same data folder, as the next start of the game would. The preference store is read again.
    void Restart();

    LogCapture log;  // first: it must outlive the engine, whose shutdown may log

private:
    std::filesystem::path dataDir;
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace testing_support
