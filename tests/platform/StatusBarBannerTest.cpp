#include "platform/StatusBarBanner.h"

#include "kit/Window.h"
#include "support/ManualRuntime.h"

#include <gmock/gmock.h>

namespace {

class StatusBarBannerTest : public support::ManualRuntimeTest {};

// What `show` prints is the window's outline: the banner's text is there while it shows, and goes with it.
TEST_F(StatusBarBannerTest, TheBannersTextIsInTheWindowsOutlineForItsTime) {
    auto window = std::make_shared<kit::Window>(kit::Rect{0, 0, 320, 568});
    window->makeKeyAndVisible();
    platform::StatusBarBanner::shared().showSuccess("客服提醒：您好");
    EXPECT_THAT(window->outline(), ::testing::HasSubstr("\"客服提醒：您好\"")) << window->outline();
    advance(platform::StatusBarBanner::kDuration.count() + 0.1);
    EXPECT_THAT(window->outline(), ::testing::Not(::testing::HasSubstr("客服提醒")));
}

} // namespace
