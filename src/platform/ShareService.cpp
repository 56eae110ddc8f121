#include "platform/ShareService.h"

namespace platform {

void ShareService::connectSinaWeibo(const std::string& appKey, const std::string& appSecret,
                                    const std::string& redirectUri) {
    m_connectors.push_back({"SinaWeibo", {{"appKey", appKey}, {"appSecret", appSecret}, {"redirectUri", redirectUri}}});
}

void ShareService::connectQZone(const std::string& appKey, const std::string& appSecret) {
    m_connectors.push_back({"QZone", {{"appKey", appKey}, {"appSecret", appSecret}}});
}

void ShareService::connectQQ(const std::string& appId) { m_connectors.push_back({"QQ", {{"appId", appId}}}); }

void ShareService::connectWeChat(const std::string& appId) {
    m_connectors.push_back({"WeChat", {{"appId", appId}}});
}

} // namespace platform
