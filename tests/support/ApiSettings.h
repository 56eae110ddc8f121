#pragma once

#include "common/AppSettings.h"
#include "kit/Runtime.h"

#include <memory>
#include <string>

namespace support {

// Installs settings whose API address is the test server at `serverRoot` ("http://127.0.0.1:<port>").
// (Header only: it needs the common library's AppSettings.)
inline void installApiSettings(kit::Runtime& runtime, const std::string& serverRoot) {
    auto settings = std::make_shared<AppSettings>();
    settings->apiBaseUrl = serverRoot + "/vlo2/";
    runtime.install(settings);
}

} // namespace support
