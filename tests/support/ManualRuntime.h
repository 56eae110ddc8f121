#pragma once

#include "kit/Application.h"
#include "kit/RecordingUrlOpener.h"
#include "kit/Runtime.h"
#include "support/TemporaryHome.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace support {

// Fixture base: a temporary home folder and a runtime on the manual clock.
class ManualRuntimeTest : public ::testing::Test {
protected:
    ManualRuntimeTest() : runtime({home.path(), true}) {}

    kit::RunLoop& loop() { return runtime.loop(); }
    void runPending() { runtime.loop().runPending(); }
    void advance(double seconds) { runtime.loop().advance(kit::Seconds(seconds)); }
    // For a reply that keeps coming slowly: lets `quiet` seconds of the loop's clock pass after each rise of
    // `received`, until `ended`. The number of quiet spells, or none when nothing came for 10 s of real time.
    std::optional<int> paceArrivals(const std::function<std::int64_t()>& received,
                                    const std::function<bool()>& ended, double quiet) {
        for (int spells = 0;; ++spells) {
            const std::int64_t before = received();
            if (!loop().runUntil([&] { return received() > before || ended(); }, std::chrono::seconds(10)))
                return std::nullopt;
            if (ended())
                return spells;
            advance(quiet);
        }
    }
    // The addresses the application was asked to open, oldest first.
    static const std::vector<std::string>& openedUrls() {
        return dynamic_cast<kit::RecordingUrlOpener&>(kit::Application::shared().urlOpener()).opened();
    }

    TemporaryHome home;
    kit::Runtime runtime;
};

} // namespace support
