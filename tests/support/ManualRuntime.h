#pragma once

#include "kit/Application.h"
#include "kit/RecordingUrlOpener.h"
#include "kit/Runtime.h"
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>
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
    // The addresses the application was asked to open, oldest first.
    static const std::vector<std::string>& openedUrls() {
        return dynamic_cast<kit::RecordingUrlOpener&>(kit::Application::shared().urlOpener()).opened();
    }

    TemporaryHome home;
    kit::Runtime runtime;
};

} // namespace support
