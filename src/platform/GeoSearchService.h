#pragma once

#include <string>

namespace platform {

// Stands where the geographic search service stood; for now it only keeps the program's API key.
class GeoSearchService {
public:
    void setApiKey(const std::string& key) { m_apiKey = key; }
    const std::string& apiKey() const { return m_apiKey; }

private:
    std::string m_apiKey;
};

} // namespace platform
