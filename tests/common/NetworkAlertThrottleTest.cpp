/*
 * Checks NetworkAlertThrottle, which decides whether an alert may be shown. After a network alert
 * is shown, later network alerts are swallowed, and each swallowed one schedules a re-arm
 * kRearmSeconds later on the runtime loop. Every other alert passes untouched. Time only moves
 * when advance is called, so the timeline in the comments is exact.
 */
#include "common/NetworkAlertThrottle.h"

#include "support/ManualRuntime.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kTimeoutMessage = "无法与服务器通讯，请连接到移动数据网络或者WIFI";
constexpr const char* kTimeoutTitle = "网络不可用";

class NetworkAlertThrottleTest : public support::ManualRuntimeTest {
protected:
    bool timeoutAlert() { return throttle.admits(kTimeoutMessage, kTimeoutTitle); }
    bool noDataAlert() { return throttle.admits("没有数据!", ""); }

    NetworkAlertThrottle throttle;
};

TEST_F(NetworkAlertThrottleTest, NetworkAlertsAreKnownByTitleOrMessage) {
    // An alert counts as a network alert by its title, or by one exact message with the
    // exclamation mark included. The timeout message without its title does not count.
    EXPECT_TRUE(NetworkAlertThrottle::isNetworkAlert(kTimeoutMessage, kTimeoutTitle));
    EXPECT_TRUE(NetworkAlertThrottle::isNetworkAlert("其它", kTimeoutTitle));
    EXPECT_TRUE(NetworkAlertThrottle::isNetworkAlert("没有数据!", "提示"));
    EXPECT_FALSE(NetworkAlertThrottle::isNetworkAlert(kTimeoutMessage, ""));
    EXPECT_FALSE(NetworkAlertThrottle::isNetworkAlert("没有数据", ""));
}

TEST_F(NetworkAlertThrottleTest, AfterOneShownOnlyThirtySecondsAfterASwallowedOneCanAnotherShow) {
    // Each re-arm admits just one alert, and re-arms come only from swallowed alerts. So two
    // swallowed alerts 0.1 seconds apart give two shows, at 69.9 and 70, and the third call at 70
    // is swallowed again.
    EXPECT_TRUE(timeoutAlert()); // t = 0
    advance(10);
    EXPECT_FALSE(noDataAlert()); // t = 10: swallowed, re-arms at 40
    advance(29.9);
    EXPECT_FALSE(timeoutAlert()); // t = 39.9: still swallowed, re-arms at 69.9
    advance(0.1);
    EXPECT_TRUE(noDataAlert());  // t = 40
    EXPECT_FALSE(noDataAlert()); // t = 40: swallowed, re-arms at 70
    advance(29.9);
    EXPECT_TRUE(timeoutAlert()); // t = 69.9: the re-arming of t = 39.9
    advance(0.1);
    EXPECT_TRUE(timeoutAlert()); // t = 70: the re-arming of t = 40
    EXPECT_FALSE(timeoutAlert());
}

TEST_F(NetworkAlertThrottleTest, OtherAlertsAlwaysShowAndLeaveTheThrottleAlone) {
    EXPECT_TRUE(throttle.admits("请您选择和宝贝的关系!", ""));
    EXPECT_TRUE(timeoutAlert());
    EXPECT_TRUE(throttle.admits("版本不支持改功能!", ""));
    EXPECT_TRUE(throttle.admits("发现新版本", "提示"));
    // Other alerts do not disturb the throttle, but the network alert shown earlier still keeps
    // the no-data alert from showing.
    EXPECT_FALSE(noDataAlert());
}

TEST_F(NetworkAlertThrottleTest, PendingReArmingsEndWithTheThrottle) {
    {
        // Destroying the throttle must cancel its pending re-arm. No timer is then left on the
        // loop, and advancing past the re-arm time touches nothing.
        NetworkAlertThrottle shortLived;
        EXPECT_TRUE(shortLived.admits("没有数据!", ""));
        EXPECT_FALSE(shortLived.admits("没有数据!", ""));
    }
    EXPECT_EQ(loop().pendingTimerCount(), 0u);
    advance(NetworkAlertThrottle::kRearmSeconds + 1);
}

} // namespace
