#pragma once

#include "kit/Json.h"
#include "platform/ShareSheet.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Stands where the social sharing service stood. Registration, connectors and every share sheet shown
// are recorded; how the person and the service end a share (success, failure, cancel) is injected by a
// test or the shell.
class ShareService {
public:
    struct Result {
        enum class State { Success, Fail, Cancel };
        State state = State::Cancel;
        // Set on failure only.
        int errorCode = 0;
        std::string errorDescription;
    };
    using Completion = std::function<void(const Result&)>;

    struct Connector {
        std::string platform; // "SinaWeibo", "QZone", "QQ", "WeChat"
        kit::Json settings;
    };

    void registerApp(const std::string& appKey) { m_appKey = appKey; }
    void connectSinaWeibo(const std::string& appKey, const std::string& appSecret,
                          const std::string& redirectUri);
    void connectQZone(const std::string& appKey, const std::string& appSecret);
    void connectQQ(const std::string& appId);
    void connectWeChat(const std::string& appId);

    const std::string& appKey() const { return m_appKey; }
    const std::vector<Connector>& connectors() const { return m_connectors; }

    // Shows the sheet; the completion learns how the share ended. A sheet shown while another is on
    // screen replaces it, and the earlier one ends as cancelled.
    void showShareActionSheet(ShareSheet sheet, Completion completion);
    // Every sheet shown so far, oldest first.
    const std::vector<ShareSheet>& shownSheets() const { return m_shownSheets; }
    bool isSheetShowing() const { return static_cast<bool>(m_pending); }

    // How the share on screen ends; each returns false when no sheet is showing.
    bool finishShare();
    bool failShare(int errorCode, std::string errorDescription);
    bool cancelShare();

private:
    bool complete(Result result);

    std::string m_appKey;
    std::vector<Connector> m_connectors;
    std::vector<ShareSheet> m_shownSheets;
    Completion m_pending;
};

} // namespace platform
