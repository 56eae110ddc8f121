#pragma once

#include "kit/UrlOpener.h"

#include <string>
#include <vector>

namespace kit {

// The headless opener: remembers every address handed over, for tests to read and as a system event
// for the shell, and answers with a set result (accepted by default).
class RecordingUrlOpener final : public UrlOpener {
public:
    bool openURL(const std::string& url) override;

    const std::vector<std::string>& opened() const { return m_opened; }
    void setAccepts(bool accepts) { m_accepts = accepts; }

private:
    std::vector<std::string> m_opened;
    bool m_accepts = true;
};

} // namespace kit
