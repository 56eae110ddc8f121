/*
 * Tests kit::NotificationCenter: observers added under a name are called, in the order they were
 * added, whenever that name is posted, and each receives the posted object and userInfo. The
 * ObserverToken returned by addObserver keeps its observer registered. Resetting or dropping the
 * token removes the observer, whether that happens between posts or inside an earlier handler of
 * the same post. A token that outlives its centre can still be reset without harm.
 */
#include "kit/NotificationCenter.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

TEST(NotificationCenterTest, DeliversByNameInOrderWithObjectAndUserInfo) {
    kit::NotificationCenter center;
    std::vector<std::string> calls;
    auto first = center.addObserver("SetService", [&](const kit::Notification& n) {
        calls.push_back("first:" + n.object.dump() + n.userInfo.dump());
    });
    // Added between the two "SetService" observers; its absence from `calls` shows that a post
    // reaches only observers of its own name.
    auto other = center.addObserver("GotoRoot", [&](const kit::Notification&) { calls.push_back("other"); });
    auto second =
        center.addObserver("SetService", [&](const kit::Notification&) { calls.push_back("second"); });

    center.post("SetService", kit::Json{{"a", "1"}}, kit::Json{{"b", 2}});
    // Json::dump gives the compact form, so the object and userInfo appear as {"a":"1"} and
    // {"b":2}.
    EXPECT_EQ(calls, (std::vector<std::string>{R"(first:{"a":"1"}{"b":2})", "second"}));
}

TEST(NotificationCenterTest, ObserverGoesAwayWithItsToken) {
    kit::NotificationCenter center;
    int calls = 0;
    std::optional<kit::ObserverToken> token =
        center.addObserver("x", [&](const kit::Notification&) { ++calls; });
    center.post("x");
    // Destroying the token must unregister the observer: the second post adds no call, and
    // observerCount falls to 0.
    token.reset();
    center.post("x");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(center.observerCount("x"), 0u);
}

TEST(NotificationCenterTest, ObserverRemovedByAnEarlierHandlerDuringAPostIsNotCalled) {
    kit::NotificationCenter center;
    std::vector<std::string> calls;
    // Declared before the first observer so that the first handler can capture it by reference and
    // reset it during the post.
    kit::ObserverToken second;
    auto first = center.addObserver("x", [&](const kit::Notification&) {
        calls.push_back("first");
        // This runs while "x" is being delivered; the test expects the observer that was added
        // later to be skipped in that same post.
        second.reset();
    });
    second = center.addObserver("x", [&](const kit::Notification&) { calls.push_back("second"); });
    center.post("x");
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
}

TEST(NotificationCenterTest, TokenOutlivingTheCentreIsHarmless) {
    kit::ObserverToken token;
    {
        kit::NotificationCenter center;
        token = center.addObserver("x", [](const kit::Notification&) {});
    }
    // The centre was destroyed at the end of the block above, so this reset runs after it is gone.
    token.reset();
    SUCCEED();
}

} // namespace
