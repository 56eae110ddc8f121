/*
 * Creates a unique temporary folder with mkdtemp and removes it recursively on destruction.
 */
#include "support/TemporaryHome.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace support {

TemporaryHome::TemporaryHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "watchapp-test-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, so pattern becomes the created folder's path.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("TemporaryHome: mkdtemp failed for " + pattern);
    m_path = pattern;
}

TemporaryHome::~TemporaryHome() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

} // namespace support
