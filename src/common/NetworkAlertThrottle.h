#pragma once

#include "kit/Timer.h"

#include <string>
#include <vector>

// Keeps the network alerts (title "网络不可用" or message "没有数据!") from piling up: after one has been
// shown, the next is swallowed, and only 30 seconds after a swallowed one can another show. Every other
// alert always shows. One per runtime.
class NetworkAlertThrottle {
public:
    static constexpr double kRearmSeconds = 30.0;
    // What makes an alert a network alert: the gateway shows its alerts with these texts.
    static constexpr const char* kNetworkTitle = "网络不可用";
    static constexpr const char* kNoDataMessage = "没有数据!";

    static NetworkAlertThrottle& shared();

    static bool isNetworkAlert(const std::string& message, const std::string& title);

    // Whether an alert with this message and title may show now. A network alert that may not schedules
    // OnceOk after kRearmSeconds.
    bool admits(const std::string& message, const std::string& title);
    // Allows the next network alert.
    void OnceOk() { flag = true; }

private:
    bool flag = true;
    // One re-arming per swallowed alert; fired ones are dropped when the next is added.
    std::vector<kit::Timer> m_rearmTimers;
};
