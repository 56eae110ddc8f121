#pragma once

#include "kit/Log.h"

#include <gtest/gtest.h>
#include <string>

namespace support {

// Starts catching standard error; lines logged before and still held by the runtime go out first.
inline void captureStderr() {
    kit::LogBatch::flush();
    testing::internal::CaptureStderr();
}

// What standard error received since captureStderr(), the log lines the runtime still holds included.
inline std::string capturedStderr() {
    kit::LogBatch::flush();
    return testing::internal::GetCapturedStderr();
}

} // namespace support
