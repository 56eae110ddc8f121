#pragma once

#include "platform/OfflineMapItem.h"

#include <string>
#include <vector>

// Finds cities by a key contained in any of their names or codes, without regard to case or accents.
class OfflineCityFilter {
public:
    explicit OfflineCityFilter(const std::string& key);

    bool matches(const platform::OfflineMapItem& city) const;
    std::vector<platform::OfflineMapItemPtr>
    filter(const std::vector<platform::OfflineMapItemPtr>& cities) const;

    // The text in lower case without accents, as compared.
    static std::string folded(const std::string& text);

private:
    std::string m_key;
};
