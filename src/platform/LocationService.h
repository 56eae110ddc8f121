#pragma once

#include <string>

namespace platform {

// Stands where the location service stood; for now it only keeps the program's API key.
class LocationService {
public:
    void setApiKey(const std::string& key) { m_apiKey = key; }
    const std::string& apiKey() const { return m_apiKey; }

private:
    std::string m_apiKey;
};

} // namespace platform
