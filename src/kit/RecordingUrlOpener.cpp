/*
 * Remembers each address, the refused ones too, and records it as a system event marked with the
 * set answer.
 */
#include "kit/RecordingUrlOpener.h"

#include "kit/SystemEvents.h"
#include "kit/View.h"

namespace kit {

bool RecordingUrlOpener::openURL(const std::string& url) {
    m_opened.push_back(url);
    SystemEvents::record("opened " + quoted(url) + (m_accepts ? "" : " (refused)"));
    return m_accepts;
}

} // namespace kit
