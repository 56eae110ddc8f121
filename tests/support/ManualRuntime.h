#pragma once

#include "kit/Runtime.h"
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

namespace support {

// Fixture base: a temporary home folder and a runtime on the manual clock.
class ManualRuntimeTest : public ::testing::Test {
protected:
    ManualRuntimeTest() : runtime({home.path(), true}) {}

    kit::RunLoop& loop() { return runtime.loop(); }
    void runPending() { runtime.loop().runPending(); }
    void advance(double seconds) { runtime.loop().advance(kit::Seconds(seconds)); }

    TemporaryHome home;
    kit::Runtime runtime;
};

} // namespace support
