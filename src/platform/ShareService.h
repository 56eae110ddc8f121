#pragma once

#include "kit/Json.h"

#include <string>
#include <vector>

namespace platform {

// Stands where the social sharing service stood. Registration and connectors are recorded; the
// share sheet itself comes with the screens that share.
class ShareService {
public:
    struct Connector {
        std::string platform; // "SinaWeibo", "QZone", "QQ", "WeChat"
        kit::Json settings;
    };

    void registerApp(const std::string& appKey) { m_appKey = appKey; }
    void connectSinaWeibo(const std::string& appKey, const std::string& appSecret, const std::string& redirectUri);
    void connectQZone(const std::string& appKey, const std::string& appSecret);
    void connectQQ(const std::string& appId);
    void connectWeChat(const std::string& appId);

    const std::string& appKey() const { return m_appKey; }
    const std::vector<Connector>& connectors() const { return m_connectors; }

private:
    std::string m_appKey;
    std::vector<Connector> m_connectors;
};

} // namespace platform
