#pragma once

#include <string>

namespace platform {

// The program's own API key with an outside service, given at start-up.
class ServiceApiKey {
public:
    void setApiKey(const std::string& key) { m_apiKey = key; }
    const std::string& apiKey() const { return m_apiKey; }

private:
    std::string m_apiKey;
};

} // namespace platform
