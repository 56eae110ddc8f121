#include "kit/RecordingUrlOpener.h"

namespace kit {

bool RecordingUrlOpener::openURL(const std::string& url) {
    m_opened.push_back(url);
    return m_accepts;
}

} // namespace kit
